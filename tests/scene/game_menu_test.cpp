// The game menu: which buttons open and which marks show at each entry, the record flag and the
// airing row handed to a game, the pressed looks, and the locked buttons that ignore touches.
#include "game_fixture.h"

namespace app {
namespace {

using testing::GameFixture;
using testing::Row;

// Button frames as the menu sets them. Frame 2, between these two, is the pressed look checked
// further down.
constexpr int open = 1;
constexpr int locked = 3;

// One entry into the menu: the moment on the clock, the stored rows of the three airings and the
// test mode go in, the looks of the four games are expected out.
struct EntryCase {
  const char* name;
  const char* now;
  std::array<Row, 3> table;
  bool testMode;
  Row frames;  // button frames of games 1..4
  Row marks;   // 0: no mark, else the mark's frame
};

class MenuEntry : public ::testing::TestWithParam<EntryCase> {};

// Everything the menu depends on is set before openMenu, because the looks are checked as they
// stand right after the entry, with no later update.
TEST_P(MenuEntry, OpensTheGamesOfTheScheduleAndMarksTheCurrentAiring) {
  const EntryCase& c = GetParam();
  GameFixture f(c.now);
  // Airings count from 1, the table from 0. All three rows are written, so a menu that read the
  // wrong one would show another airing's marks.
  for (int airing = 1; airing <= 3; ++airing) f.setRow(airing, c.table[airing - 1]);
  if (c.testMode) f.testMode();
  f.openMenu();
  for (int game = 1; game <= 4; ++game) {
    const std::string n = std::to_string(game);
    EXPECT_EQ(f.frameOf("game" + n + "_btn"), c.frames[game - 1]) << "game " << n;
    const int mark = c.marks[game - 1];
    // Visibility is checked first, and the frame below only for a visible mark, since the frame of
    // a hidden mark carries no meaning here.
    EXPECT_EQ(f.shown("game" + n + "_mark"), mark != 0) << "game " << n;
    if (mark != 0) {
      EXPECT_EQ(f.frameOf("game" + n + "_mark"), mark) << "game " << n;
    }
  }
}

// The stored values double as mark frames. Rows 1 and 2 start with opposite values, 1 2 against 2
// 1, which lets the marks reveal the row they came from.
constexpr std::array<Row, 3> played = {{{1, 2, 1, 2}, {2, 1, 0, 0}, {0, 0, 0, 0}}};

// The cases sit on the edges of the schedule: 18:11:59 against 18:12:00, and 18:59:59 against
// 19:00:00. A mark needs its game's break to have come: at 18:12 row 1 already holds 2 for game 2,
// yet no mark is expected there, not even when test mode opens that button. At 10:40 the next day
// game 3 is open but unmarked, because row 2 holds 0 for it.
INSTANTIATE_TEST_SUITE_P(Schedule, MenuEntry,
                         ::testing::Values(EntryCase{"one second before the first break",
                                                     "2014-08-30 18:11:59",
                                                     played,
                                                     false,
                                                     {locked, locked, locked, locked},
                                                     {0, 0, 0, 0}},
                                           EntryCase{"the first break opens game 1",
                                                     "2014-08-30 18:12:00",
                                                     played,
                                                     false,
                                                     {open, locked, locked, locked},
                                                     {1, 0, 0, 0}},
                                           EntryCase{"the second break opens game 2",
                                                     "2014-08-30 18:30:00",
                                                     played,
                                                     false,
                                                     {open, open, locked, locked},
                                                     {1, 2, 0, 0}},
                                           EntryCase{"all four in the last minutes",
                                                     "2014-08-30 18:59:59",
                                                     played,
                                                     false,
                                                     {open, open, open, open},
                                                     {1, 2, 1, 2}},
                                           EntryCase{"marks come from the current airing's row",
                                                     "2014-08-31 10:40:00",
                                                     played,
                                                     false,
                                                     {open, open, open, locked},
                                                     {2, 1, 0, 0}},
                                           EntryCase{"closed after the airing",
                                                     "2014-08-30 19:00:00",
                                                     played,
                                                     false,
                                                     {locked, locked, locked, locked},
                                                     {0, 0, 0, 0}},
                                           EntryCase{"free play opens all without marks",
                                                     "2014-08-31 19:00:00",
                                                     played,
                                                     false,
                                                     {open, open, open, open},
                                                     {0, 0, 0, 0}},
                                           EntryCase{"test mode opens all while closed",
                                                     "2014-08-30 19:00:00",
                                                     played,
                                                     true,
                                                     {open, open, open, open},
                                                     {0, 0, 0, 0}},
                                           EntryCase{"test mode keeps the airing's marks",
                                                     "2014-08-30 18:12:00",
                                                     played,
                                                     true,
                                                     {open, open, open, open},
                                                     {1, 0, 0, 0}}),
                         testing::ByName{});

// The moment is outside the airing, so nothing but test mode could open game 1. Passing false
// leaves the game switch off, and the button must stay locked.
TEST(GameMenu, TestModeNeedsTheGameSwitchToo) {
  GameFixture f("2014-08-30 19:00:00");
  f.testMode(false);
  f.openMenu();
  EXPECT_EQ(f.frameOf("game1_btn"), locked);
}

// A sequence of menu entries and the two parameters the started game must find. The order of
// `entries` matters, since a later entry can keep what an earlier one decided.
struct HandOverCase {
  const char* name;
  std::vector<const char*> entries;  // the menu is entered at each moment in turn
  bool testMode;
  bool isScoreCount;
  double gameScroeSection;
};

class MenuHandOver : public ::testing::TestWithParam<HandOverCase> {};

// Enters the menu at each moment, then starts game 1 and reads the parameters handed over. Game 1
// must be open at the last moment; the cases that end outside an airing therefore turn test mode
// on.
TEST_P(MenuHandOver, TheGameGetsTheRecordFlagAndRowOfTheLastEvaluation) {
  const HandOverCase& c = GetParam();
  // The fixture needs a starting moment, so `entries` must not be empty.
  GameFixture f(c.entries.front());
  if (c.testMode) f.testMode();
  for (const char* moment : c.entries) {
    f.setNow(moment);
    // Leaving for the main menu first makes openMenu a real new entry, evaluated at the moment
    // just set.
    f.go("main_menu");
    f.openMenu();
  }
  ASSERT_TRUE(f.d().tap("game1_btn"));
  // The fallback is false, so a flag that was never set would pass for false but fail the cases
  // that expect true.
  EXPECT_EQ(f.parameters().getBool("isScoreCount", false), c.isScoreCount);
  EXPECT_EQ(f.parameters().getNumber("gameScroeSection"), c.gameScroeSection);
}

// Free play and closed hours differ. The entry at 18:12 on the second day sets row 3; free play at
// 19:00 then clears the record flag but leaves row 3. After the 10:12 entry sets row 2, the closed
// hour at 11:00 keeps both the row and the flag. With no earlier entry the values are true and row
// 1.
INSTANTIATE_TEST_SUITE_P(
    RunState, MenuHandOver,
    ::testing::Values(HandOverCase{"premiere", {"2014-08-30 18:12:00"}, false, true, 1},
                      HandOverCase{"rebroadcast 2", {"2014-08-31 18:12:00"}, false, true, 3},
                      HandOverCase{"free play records nothing and keeps the row",
                                   {"2014-08-31 18:12:00", "2014-08-31 19:00:00"},
                                   false,
                                   false,
                                   3},
                      HandOverCase{"closed before any evaluation records in row 1",
                                   {"2014-08-30 19:00:00"},
                                   true,
                                   true,
                                   1},
                      HandOverCase{"closed keeps the last airing's row",
                                   {"2014-08-31 10:12:00", "2014-08-31 11:00:00"},
                                   true,
                                   true,
                                   2}),
    testing::ByName{});

// Shows that the pressed look and the start of the game are separate: a move of 3 takes the look
// back, but the release on the button still starts the game.
TEST(GameMenu, APressShowsThePressedFrameAndAMoveTakesItBack) {
  GameFixture f;
  f.openMenu();
  const platform::Point at = f.d().find("game1_btn")->contentBox().center();
  f.d().touch(1, platform::TouchPhase::began, at);
  EXPECT_EQ(f.frameOf("game1_btn"), 2);
  f.d().touch(1, platform::TouchPhase::moved, {at.x + 3, at.y});
  EXPECT_EQ(f.frameOf("game1_btn"), open);
  f.d().touch(1, platform::TouchPhase::ended, {at.x + 3, at.y});
  // Long enough for the scene change to finish; the other tests wait the same 700 ms before they
  // read the current scene.
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "event_game_rain") << "moving does not cancel";
  EXPECT_EQ(f.sound("game_buttonClick.mp3"), 1);
  EXPECT_EQ(f.event("【玩遊戲】搖搖彩虹雨【點擊】"), 1);
}

// The release decides. 400 below the centre it is off the button, so neither the scene nor the
// click sound may follow, although the press began on it.
TEST(GameMenu, ATouchEndingOffTheButtonStartsNothing) {
  GameFixture f;
  f.openMenu();
  const platform::Point at = f.d().find("game1_btn")->contentBox().center();
  f.d().touch(1, platform::TouchPhase::began, at);
  f.d().touch(1, platform::TouchPhase::ended, {at.x, at.y + 400});
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "event_game_menu");
  EXPECT_EQ(f.sound("game_buttonClick.mp3"), 0);
}

// The counterpart of the test above: the touch starts 400 below the button and is released on it.
// Where it began makes no difference, and the sound count of 1 shows that the move onto the button
// did not click as well.
TEST(GameMenu, ATouchThatBeganElsewhereAndEndsOnTheButtonStartsTheGame) {
  GameFixture f;
  f.openMenu();
  const platform::Point at = f.d().find("game1_btn")->contentBox().center();
  f.d().touch(1, platform::TouchPhase::began, {at.x, at.y + 400});
  f.d().touch(1, platform::TouchPhase::moved, at);
  f.d().touch(1, platform::TouchPhase::ended, at);
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "event_game_rain");
  EXPECT_EQ(f.sound("game_buttonClick.mp3"), 1);
}

// At the fixture's default moment game 2 is locked while game 1 is open, as the tests above show.
// The frame is read between press and release, when a pressed look would be visible.
TEST(GameMenu, ALockedButtonGivesNoSoundAndNoPressedFrame) {
  GameFixture f;
  f.openMenu();
  const platform::Point at = f.d().find("game2_btn")->contentBox().center();
  f.d().touch(1, platform::TouchPhase::began, at);
  EXPECT_EQ(f.frameOf("game2_btn"), locked);
  f.d().touch(1, platform::TouchPhase::ended, at);
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "event_game_menu");
  EXPECT_EQ(f.sound("game_buttonClick.mp3"), 0);
}

// Android is chosen because this test uses the back key. The tune is counted before leaving, so
// the 1 belongs to this entry into the menu.
TEST(GameMenu, TheGameTuneStartsAndBackLeadsHome) {
  GameFixture f("2014-08-30 18:12:00", platform::PlatformName::android);
  f.openMenu();
  EXPECT_EQ(f.sound("game_background.mp3"), 1);
  EXPECT_TRUE(f.d().key("back"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "main_menu");
}

}  // namespace
}  // namespace app
