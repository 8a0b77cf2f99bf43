// The game frame, played through Rainbow Rain: the intro and back before the start, the start
// sequence, the clock, the records in `game_table` with `goCamera`, one ending per game, and a
// fresh game at every entry.
#include <functional>

#include "game_fixture.h"

namespace app {
namespace {

using testing::GameFixture;
using testing::Row;

// The shakes are spaced 350 ms apart by default, so 45 of them take about 15,750 ms, well inside
// the 60,000 ms game.
constexpr int passShakes = 45;

// Plays Rainbow Rain to a pass (45 counted shakes) or to the time-out.
void play(GameFixture& f, bool pass) {
  // The time-out is measured from this moment, not from entering the scene, so the intro's length
  // never shifts the waits below.
  const platform::Millis started = f.startRain();
  if (pass) {
    f.shakes(passShakes);
    f.d().wait(700);
  } else {
    f.shakes(3);
    // The game lasts 60,000 ms; the extra 700 ms lets the change to the result scene finish before
    // the caller looks at it.
    f.waitUntil(started + 60000 + 700);
  }
}

// A row holds one cell per game: 0 is not played, 1 passed, 2 failed. Rainbow Rain is game 1, so
// only the first cell may differ between `before` and `after`. `goCamera` is checked for passes
// only.
struct RecordCase {
  const char* name;
  const char* now;
  bool pass;
  Row before;  // the airing row before the game
  Row after;
  bool goCamera;
};

class FrameRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(FrameRecord, TheEndingRecordsInTheAiringRow) {
  const RecordCase& c = GetParam();
  GameFixture f(c.now);
  // Comparing as text works because the dates have a fixed width, largest unit first. "2014-08-31
  // 10:12:00" is longer than its prefix "2014-08-31" and so sorts after it, giving airing 2.
  const int airing = std::string(c.now) < "2014-08-31" ? 1 : 2;
  f.setRow(airing, c.before);
  play(f, c.pass);
  EXPECT_EQ(f.d().currentScene(), c.pass ? "event_game_success" : "event_game_failed");
  EXPECT_EQ(f.row(airing), c.after);
  EXPECT_EQ(f.parameters().getString("gameName"), "event_game_rain");
  if (c.pass) {
    // The fallback is true, so a case expecting false holds only if the ending really stored
    // false.
    EXPECT_EQ(f.parameters().getBool("goCamera", true), c.goCamera);
  }
}

INSTANTIATE_TEST_SUITE_P(
    GameTable, FrameRecord,
    ::testing::Values(
        RecordCase{"first pass", "2014-08-30 18:12:00", true, {0, 0, 0, 0}, {1, 0, 0, 0}, false},
        RecordCase{"pass completing the airing",
                   "2014-08-30 18:48:00",
                   true,
                   {0, 1, 1, 1},
                   {1, 1, 1, 1},
                   true},
        RecordCase{"pass after a failure completing it",
                   "2014-08-30 18:48:00",
                   true,
                   {2, 1, 1, 1},
                   {1, 1, 1, 1},
                   true},
        RecordCase{"pass again gives no reward",
                   "2014-08-30 18:48:00",
                   true,
                   {1, 1, 1, 1},
                   {1, 1, 1, 1},
                   false},
        RecordCase{"failure", "2014-08-30 18:12:00", false, {0, 1, 0, 0}, {2, 1, 0, 0}, false},
        RecordCase{"failure never replaces a pass",
                   "2014-08-30 18:12:00",
                   false,
                   {1, 0, 0, 0},
                   {1, 0, 0, 0},
                   false},
        RecordCase{"rebroadcast 1 writes row 2",
                   "2014-08-31 10:12:00",
                   true,
                   {0, 0, 0, 0},
                   {1, 0, 0, 0},
                   false}),
    testing::ByName{});

// Row 3 lacks only game 1, so a pass recorded by mistake would complete it and show up both in the
// row and in `goCamera`.
TEST(GameFrame, FreePlayWritesNothingAndNeverOffersTheReward) {
  GameFixture f("2014-08-31 19:00:00");
  f.setRow(3, {0, 1, 1, 1});
  f.parameters().set("goCamera", true);  // left from an earlier pass of this run
  play(f, true);
  EXPECT_EQ(f.d().currentScene(), "event_game_success");
  EXPECT_FALSE(f.parameters().getBool("goCamera", true));
  EXPECT_EQ(f.row(3), (Row{0, 1, 1, 1}));
  EXPECT_EQ(f.engine().alerts().current(), nullptr);
}

// In row 1 the 7 and the nested list read as 0, the valid 2 is kept, and the pass writes 1 over
// the text "1", giving {1, 0, 0, 2}. Row 2 is no list and row 3 is absent, so both are saved as
// zeros.
TEST(GameFrame, ADamagedTableCountsAsNotPlayedAndIsSavedWhole) {
  GameFixture f;
  StoredTable damaged;
  damaged[TableKey(1.0)] = StoredValue::list({"1", 7, StoredValue::list({1}), 2});
  damaged[TableKey(2.0)] = "not a row";
  f.app().preference.save("game_table", StoredValue(damaged));
  play(f, true);
  EXPECT_EQ(f.d().currentScene(), "event_game_success");
  const StoredValue saved = *f.app().preference.getValue("game_table");
  const StoredValue zeros = StoredValue::list({0, 0, 0, 0});
  EXPECT_EQ(saved, StoredValue::list({StoredValue::list({1, 0, 0, 2}), zeros, zeros}));
}

// Once the game has started, back still clicks but leaves the scene alone: start and back make two
// clicks. Before the start, the single click is back's own, as the menu tap adds none to this
// count.
TEST(GameFrame, BackLeadsToTheMenuOnlyBeforeTheStart) {
  for (bool started : {false, true}) {
    GameFixture f("2014-08-30 18:12:00", platform::PlatformName::android);
    f.enterRain();
    if (started) f.start();
    EXPECT_TRUE(f.d().key("back"));
    f.d().wait(700);
    EXPECT_EQ(f.d().currentScene(), started ? "event_game_rain" : "event_game_menu");
    EXPECT_EQ(f.sound("buttonClick.mp3"), started ? 2 : 1) << "start and back both click";
  }
}

TEST(GameFrame, TheIntroBackButtonLeadsToTheMenu) {
  GameFixture f;
  f.enterRain();
  ASSERT_TRUE(f.d().tap("button_back"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "event_game_menu");
}

// Four numbered points, each followed by an empty line, the last one too.
TEST(GameFrame, TheRulesHaveFourPointsEachFollowedByAnEmptyLine) {
  GameFixture f;
  f.enterRain();
  auto rules = std::dynamic_pointer_cast<platform::TextObject>(f.d().find("intro_rules"));
  ASSERT_NE(rules, nullptr);
  const std::string& text = rules->text;
  // Byte offset where the next point must begin. If the first point's line breaks at byte 40, the
  // two line breaks fill 40 and 41 and the second point has to start at 42.
  std::size_t from = 0;
  for (const char* number : {"一、", "二、", "三、", "四、"}) {
    const std::size_t start = text.find(number, from);
    ASSERT_EQ(start, from) << number << " begins where the point before it ended";
    const std::size_t end = text.find('\n', start);
    ASSERT_NE(end, std::string::npos) << number;
    EXPECT_EQ(text.substr(end, 2), "\n\n") << number << " is followed by an empty line";
    from = end + 2;
  }
  EXPECT_EQ(from, text.size()) << "nothing after the fourth point's empty line";
}

TEST(GameFrame, TheStartShowsTheDisplaysPausesTheTuneAndStartsTheMusic) {
  GameFixture f;
  f.enterRain();
  EXPECT_TRUE(f.shown("intro_overlay"));
  EXPECT_FALSE(f.shown("stage_bar"));
  EXPECT_FALSE(f.shown("game_clock"));
  EXPECT_FALSE(f.rain().gameStart());
  f.start();
  EXPECT_TRUE(f.rain().gameStart());
  EXPECT_FALSE(f.shown("intro_overlay"));
  EXPECT_TRUE(f.shown("stage_bar"));
  EXPECT_TRUE(f.shown("game_clock"));
  EXPECT_EQ(f.sound("game_background.mp3", "pause"), 1);
  EXPECT_EQ(f.sound("game1_background.mp3"), 1);
  EXPECT_EQ(f.sound("buttonClick.mp3"), 1);
}

// A full turn over 60 seconds is 6 degrees a second, so 30 seconds give 180. `waitUntil` stops at
// the first frame at or after the given time, so it may overshoot slightly.
TEST(GameFrame, TheClockShowsSixDegreesASecond) {
  GameFixture f;
  const platform::Millis started = f.startRain();
  EXPECT_EQ(f.clockDegrees(), 0);
  f.waitUntil(started + 1000);
  EXPECT_EQ(f.clockDegrees(), 6);
  f.waitUntil(started + 30000);
  EXPECT_EQ(f.clockDegrees(), 180);
  f.waitUntil(started + 59000);
  EXPECT_EQ(f.clockDegrees(), 354);
  EXPECT_EQ(f.d().currentScene(), "event_game_rain");
  f.waitUntil(started + 60000);
  EXPECT_EQ(f.clockDegrees(), 360);
}

TEST(GameFrame, EndingStopsTheMusicAndTheRain) {
  GameFixture f;
  const platform::Millis started = f.startRain();
  f.shakes(1);
  f.waitUntil(started + 59000);
  f.shakes(1);  // rain is falling at the time-out
  // No 700 ms here: `currentScene` already names the result scene while the cross-fade is still
  // running.
  f.waitUntil(started + 60100);
  EXPECT_EQ(f.sound("game1_background.mp3", "stop"), 1);
  EXPECT_EQ(f.sound("game1_rain.mp3", "stop"), 1);
  EXPECT_EQ(f.d().currentScene(), "event_game_failed");
}

struct EndingCase {
  const char* name;
  int game;
  std::function<void(GameFixture&, platform::Millis started)> play;  // up to just before the end
};

// GoogleTest picks this up for failure messages; without it the row, which holds a
// `std::function`, would be printed as raw bytes.
void PrintTo(const EndingCase& row, std::ostream* out) {
  *out << row.name;
}

// Every sound the game started has ended or is stopped by the ending, so none plays on into
// the result screen: not only the music, also a sound begun just before the end.
class GameEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(GameEnding, StopsEverySoundTheGameStarted) {
  GameFixture f;
  const platform::Millis started = f.startGame(GetParam().game);
  // Taken before the ending because `game()` casts the current scene, and that cast throws once
  // the result scene has become current.
  const GameSceneFrame& game = f.game<GameSceneFrame>();  // still shown during the cross-fade
  GetParam().play(f, started);
  while (!game.gameOver() && f.engine().now() < started + 61000) f.d().frame();
  ASSERT_TRUE(game.gameOver());
  const platform::Millis ended = f.engine().now();
  const auto& records = f.engine().audio().records();
  int played = 0;
  for (auto play = records.begin(); play != records.end(); ++play) {
    // Sounds begun before the start, such as the menu's tune, are not the game's to stop.
    if (play->action != "play" || play->at < started) continue;
    ++played;
    // Matching by channel instead of file name judges each playback by itself, even when the same
    // file is played several times.
    auto over = std::find_if(play + 1, records.end(), [&](const platform::AudioRecord& r) {
      return r.channel == play->channel && (r.action == "stop" || r.action == "end");
    });
    EXPECT_TRUE(over != records.end() && over->at <= ended)
        << play->sound << " played at " << play->at - started << " ms plays on";
  }
  // Guards against an empty check: with no sounds recorded, the loop above would pass without
  // testing anything.
  EXPECT_GT(played, 1);
}

// The ghost row does nothing because that game reaches its ending unaided while the test runs
// frames, up to 61,000 ms after the start.
INSTANTIATE_TEST_SUITE_P(
    Games, GameEnding,
    ::testing::Values(EndingCase{"TheLastStagesFanfare", 1,
                                 [](GameFixture& f, platform::Millis) { f.shakes(passShakes); }},
                      EndingCase{"TheFourthGhostsHit", 2, [](GameFixture&, platform::Millis) {}},
                      EndingCase{"AWormsClick100MsBeforeTheTimeOut", 4,
                                 [](GameFixture& f, platform::Millis started) {
                                   f.waitUntil(started + 59900);
                                   ASSERT_TRUE(f.d().tapAny("worm"));
                                 }}),
    testing::ByName());

TEST(GameFrame, ASecondEntryStartsAFreshGame) {
  GameFixture f;
  f.startRain();
  f.shakes(12);
  f.d().wait(3000);
  // Letters must be present now, or finding none after the second entry would prove nothing.
  ASSERT_GT(f.countIds("letter"), 0);
  // Leaves in the middle of the game, with no ending, so the fresh state below cannot come from an
  // ending's cleanup.
  f.go("event_game_menu");
  ASSERT_TRUE(f.d().tap("game1_btn"));
  f.d().wait(700);
  ASSERT_EQ(f.d().currentScene(), "event_game_rain");
  EXPECT_TRUE(f.shown("intro_overlay"));
  EXPECT_FALSE(f.shown("stage_bar"));
  EXPECT_EQ(f.rain().countedShakes(), 0);
  EXPECT_EQ(f.frameOf("man1"), 1);
  EXPECT_EQ(f.countIds("letter"), 0);
  EXPECT_FALSE(f.engine().scenes().isLoaded("event_game_menu")) << "scenes go when left";
}

}  // namespace
}  // namespace app
