// The reward box: the check-in stickers on the Taipei clock, the game rows by airing stage,
// the test overrides, the lottery button's frames and press rule, the tabs, the info button and
// the airing dates.
#include "score_fixture.h"

namespace app {
namespace {

using testing::ByName;
using testing::Row;
using testing::ScoreFixture;

// A clock and a check-in record, with the 21 letters that stickers() should read from them.
struct StickerCase {
  const char* name;
  const char* now;
  std::set<int> done;
  const char* expected;  // day 1 first: E earned, N not yet, M missed
};

class Stickers : public ::testing::TestWithParam<StickerCase> {};

TEST_P(Stickers, FollowTheRecordAndTheCheckInDay) {
  const StickerCase& c = GetParam();
  ScoreFixture f(c.now);
  // The record is saved before the box opens, since the stickers are expected to show it from the
  // moment the page appears.
  f.doneDays(c.done);
  f.open();
  EXPECT_EQ(f.stickers(), c.expected);
}

// Days 5, 11 to 14 and 16 to 21 are left undone. Day 15 is set although it lies ahead on most of
// the clocks below, to show that a future entry isn't believed before its day.
const std::set<int> someDays{1, 2, 3, 4, 6, 7, 8, 9, 10, 15};

// Day 1 is 9 August, so 20 August is day 12. An undone day turns to missed once its date has
// passed: on day 12 that holds for 5 and 11, a day later for 12 as well. On 22 August, day 14, the
// true entry for day 15 still reads N, and by 30 August it reads E. The exact midnight of 9 August
// still belongs to the time before the period; one second later day 1 counts.
INSTANTIATE_TEST_SUITE_P(
    Clock, Stickers,
    ::testing::Values(
        StickerCase{"before the period", "2014-08-08 23:59:59", someDays, "NNNNNNNNNNNNNNNNNNNNN"},
        StickerCase{"the midnight that starts day 1 still counts before it", "2014-08-09 00:00:00",
                    someDays, "NNNNNNNNNNNNNNNNNNNNN"},
        StickerCase{"day 1 done", "2014-08-09 00:00:01", someDays, "ENNNNNNNNNNNNNNNNNNNN"},
        StickerCase{"on day 12 its undone task is not yet missed", "2014-08-20 10:00:00", someDays,
                    "EEEEMEEEEEMNNNNNNNNNN"},
        StickerCase{"the day after it is missed", "2014-08-21 10:00:00", someDays,
                    "EEEEMEEEEEMMNNNNNNNNN"},
        StickerCase{"a future day set true stays not yet", "2014-08-22 23:59:59", someDays,
                    "EEEEMEEEEEMMMNNNNNNNN"},
        StickerCase{"from the premiere's date on", "2014-08-30 00:00:01", someDays,
                    "EEEEMEEEEEMMMMEMMMMMM"}),
    ByName{});

TEST(ScoreMenu, OnlyAnEarnedStickerOpensItsPictureAndMovingDoesNotCancel) {
  ScoreFixture f("2014-08-20 10:00:00");
  f.doneDays({7});
  f.open();
  // On 20 August, day 12, these are a missed day, the current day not yet done and a future day.
  // None of them may open a picture or click.
  for (int day : {6, 12, 15}) {
    f.press(ScoreFixture::sticker(day));
    f.release(ScoreFixture::sticker(day));
    EXPECT_EQ(f.d().currentScene(), "score_menu") << "day " << day;
  }
  EXPECT_EQ(f.sound("buttonClick.mp3"), 0);

  const std::string seven = ScoreFixture::sticker(7);
  f.press(seven);
  EXPECT_EQ(f.frameOf(seven), 4);
  // Moving 20 units takes away the pressed look, frame 4, and brings back the earned one, frame 2.
  // The release is still on the sticker, so it opens the picture all the same.
  f.moveBy(seven, 20);
  EXPECT_EQ(f.frameOf(seven), 2);
  f.release(seven, 20);
  EXPECT_EQ(f.d().currentScene(), "score_checkIn_reward");
  EXPECT_EQ(f.parameters().getNumber("checkIn_index"), 7);
  EXPECT_EQ(f.event("【禮物盒】【打卡獎勵】第7位【點擊】"), 1);
  EXPECT_EQ(f.sound("buttonClick.mp3"), 1);
}

TEST(ScoreMenu, AStickerReleasedOffItselfOpensNothing) {
  ScoreFixture f("2014-08-20 10:00:00");
  f.doneDays({1});
  f.open();
  f.press(ScoreFixture::sticker(1));
  // 300 units to the side is well off the sticker, so the release counts as leaving it and the
  // frame returns to earned.
  f.release(ScoreFixture::sticker(1), 300);
  EXPECT_EQ(f.d().currentScene(), "score_menu");
  EXPECT_EQ(f.frameOf(ScoreFixture::sticker(1)), 2);
}

// The table holds four results for each of the three airings: 0 is not played, 1 passed and 2
// failed. On air, {1, 2, 0, 0} therefore reads "PMNN".
struct RowsCase {
  const char* name;
  const char* now;
  std::array<Row, 3> table;
  std::array<const char*, 3> expected;  // "-" hidden, "C" camera, else N not yet, P passed, M
};

class GameRows : public ::testing::TestWithParam<RowsCase> {};

// Sums up one row as a short string. Hidden comes first, then the camera, then the four stickers.
// "C+stickers" matches no expected value, so a camera button shown together with the first sticker
// fails the test. Game stickers number their frames differently from check-in stickers: here 2 is
// passed and 3 missed.
std::string rowLook(ScoreFixture& f, int airing) {
  const std::string n = std::to_string(airing);
  if (!f.shown("show_time" + n)) return "-";
  if (f.shown("camera_btn" + n)) {
    return f.shown("game_sticker" + n + "_1") ? "C+stickers" : "C";
  }
  std::string letters;
  for (int game = 1; game <= 4; ++game) {
    letters += "?NPM"[f.frameOf("game_sticker" + n + "_" + std::to_string(game)) % 4];
  }
  return letters;
}

TEST_P(GameRows, FollowTheAiringStage) {
  const RowsCase& c = GetParam();
  ScoreFixture f(c.now);
  // The results are stored before the box opens; airings count from 1 and the array from 0.
  for (int airing = 1; airing <= 3; ++airing) f.setRow(airing, c.table[airing - 1]);
  f.open("game");
  for (int airing = 1; airing <= 3; ++airing) {
    EXPECT_EQ(rowLook(f, airing), c.expected[airing - 1]) << "airing " << airing;
  }
}

constexpr Row none{0, 0, 0, 0};
constexpr Row all{1, 1, 1, 1};

// Each edge is tested to the second. The premiere runs from 18:00 until 19:00, when an unplayed
// game turns from N to M, so {1, 0, 0, 0} becomes "PMMM". The rows of the rebroadcasts stay hidden
// until they start, at 10:00 and 18:00 the next day, even if results are stored for them; the
// premiere's row shows beforehand. In these cases four passes turn a finished row into the camera
// button.
INSTANTIATE_TEST_SUITE_P(Stage, GameRows,
                         ::testing::Values(RowsCase{"before the premiere",
                                                    "2014-08-30 17:59:59",
                                                    {{none, all, all}},
                                                    {"NNNN", "-", "-"}},
                                           RowsCase{"premiere on air",
                                                    "2014-08-30 18:40:00",
                                                    {{{1, 2, 0, 0}, none, none}},
                                                    {"PMNN", "-", "-"}},
                                           RowsCase{"three passes and a failure",
                                                    "2014-08-30 18:59:59",
                                                    {{{1, 1, 2, 1}, none, none}},
                                                    {"PPMP", "-", "-"}},
                                           RowsCase{"premiere over: unplayed games are missed",
                                                    "2014-08-30 19:00:00",
                                                    {{{1, 0, 0, 0}, none, none}},
                                                    {"PMMM", "-", "-"}},
                                           RowsCase{"one second before rebroadcast 1",
                                                    "2014-08-31 09:59:59",
                                                    {{all, none, none}},
                                                    {"C", "-", "-"}},
                                           RowsCase{"rebroadcast 1 starting to the second",
                                                    "2014-08-31 10:00:00",
                                                    {{all, none, none}},
                                                    {"C", "NNNN", "-"}},
                                           RowsCase{"between the rebroadcasts",
                                                    "2014-08-31 12:00:00",
                                                    {{none, {1, 1, 1, 0}, none}},
                                                    {"MMMM", "PPPM", "-"}},
                                           RowsCase{"rebroadcast 2 starting to the second",
                                                    "2014-08-31 18:00:00",
                                                    {{none, all, none}},
                                                    {"MMMM", "C", "NNNN"}},
                                           RowsCase{"all airings over",
                                                    "2014-09-03 08:00:00",
                                                    {{all, none, {2, 2, 1, 0}}},
                                                    {"C", "MMMM", "MMPM"}}),
                         ByName{});

TEST(ScoreMenu, TestOverridesShowEverythingAndLeaveNoTraceWhenSwitchedOff) {
  ScoreFixture f("2014-08-30 18:40:00");
  f.doneDays({2});
  f.setRow(1, {1, 1, 1, 0});
  f.testSwitches(true, true, true);
  f.open("game");
  EXPECT_EQ(f.stickers(), std::string(21, 'E'));
  for (int airing = 1; airing <= 3; ++airing) EXPECT_EQ(rowLook(f, airing), "C");

  // Test mode stays on and just the two overrides go off. Going home and back rebuilds the page,
  // which must then show the stored record: day 2 earned, the other days missed, and {1, 1, 1, 0}
  // on air as "PPPN". Had the overrides written anything to the record, it would show here.
  f.testSwitches(true, false, false);
  f.go("main_menu");
  f.open("game");
  EXPECT_EQ(f.stickers(), "MEMMMMMMMMMMMMMMMMMMM");
  EXPECT_EQ(rowLook(f, 1), "PPPN");
  EXPECT_EQ(rowLook(f, 2), "-");
  EXPECT_EQ(rowLook(f, 3), "-");
}

TEST(ScoreMenu, TheOverridesNeedTestMode) {
  ScoreFixture f("2014-08-20 10:00:00");
  f.testSwitches(false, true, true);
  f.open("game");
  // No check-in record was saved, and the missing entries count as undone: days 1 to 11 are missed
  // and day 12 onwards is not yet.
  EXPECT_EQ(f.stickers(), "MMMMMMMMMMMNNNNNNNNNN");
  EXPECT_EQ(rowLook(f, 2), "-");
}

// One state of the lottery button: what has been earned and used, then the frame, marks and
// "lottery_Num" expected from it.
struct LotteryCase {
  const char* name;
  const char* now;
  int earned;  // days 1..earned done
  std::array<bool, 4> used;
  bool testOverride;
  int frame;
  int lotteryNum;     // 0: the button does not respond
  std::string marks;  // the marks shown, entry 1 first: "-" none, "L" left end, "S" its slot
};

class LotteryButton : public ::testing::TestWithParam<LotteryCase> {};

TEST_P(LotteryButton, ShowsItsFrameAndMarksAndOpensTheFormOnlyWhenAnEntryIsOpen) {
  const LotteryCase& c = GetParam();
  ScoreFixture f(c.now);
  // With none earned the range 1 to 0 is empty, so a record of 21 undone days is saved.
  f.doneDays(1, c.earned);
  f.usedEntries(c.used);
  // Switches on test mode and the stickers' override, but not the one for the games.
  if (c.testOverride) f.testSwitches(true, true, false);
  f.open();
  EXPECT_EQ(f.frameOf("lottery_btn"), c.frame);
  std::string marks;
  // A reference point 280 units left of the button's centre. A mark whose centre is less than 100
  // units to the right of it counts as being at the left end, and one further along as being in
  // its slot.
  const double left = f.centre("lottery_btn").x - 280;
  for (int entry = 1; entry <= 4; ++entry) {
    const std::string id = "lottery_mark" + std::to_string(entry);
    if (!f.shown(id)) {
      marks += '-';
      continue;
    }
    // Each mark has its own picture: its frame number is the number of its entry.
    EXPECT_EQ(f.frameOf(id), entry);
    marks += f.centre(id).x - left < 100 ? 'L' : 'S';
  }
  EXPECT_EQ(marks, c.marks);

  f.press("lottery_btn");
  f.release("lottery_btn");
  if (c.lotteryNum == 0) {
    EXPECT_EQ(f.d().currentScene(), "score_menu");
    // A button that doesn't respond must leave the parameter unset, not merely stay on the page.
    EXPECT_FALSE(f.parameters().get("lottery_Num").has_value());
  } else {
    EXPECT_EQ(f.d().currentScene(), "score_lottery");
    EXPECT_EQ(f.parameters().getNumber("lottery_Num"), c.lotteryNum);
    EXPECT_EQ(f.sound("buttonClick.mp3"), 1);
  }
}

constexpr std::array<bool, 4> unused{false, false, false, false};
constexpr std::array<bool, 4> firstTwo{true, true, false, false};
constexpr std::array<bool, 4> allFour{true, true, true, true};

// Frame 1 is locked, 2 open, 3 used up or waiting for more stickers, and 5 over. An open entry
// shows its own mark alone at the left end, while frame 3 shows the used ones in their slots.
// "lottery_Num" is the number of stickers the open entry needs, not its index or the number
// earned: with 21 earned and none used it is still 3, and entry 3 gives 14. The last case is past
// the closing date with nothing earned, so it opens through the override alone.
INSTANTIATE_TEST_SUITE_P(
    Frames, LotteryButton,
    ::testing::Values(
        LotteryCase{"locked below three", "2014-08-20 10:00:00", 2, unused, false, 1, 0, "----"},
        LotteryCase{"the first entry at three", "2014-08-20 10:00:00", 3, unused, false, 2, 3,
                    "L---"},
        LotteryCase{"two used and ten earned wait for fourteen", "2014-08-20 10:00:00", 10,
                    firstTwo, false, 3, 0, "SS--"},
        LotteryCase{"two used and fourteen earned open entry 3", "2014-08-25 10:00:00", 14,
                    firstTwo, false, 2, 14, "--L-"},
        LotteryCase{"all four used", "2014-08-30 10:00:00", 21, allFour, false, 3, 0, "SSSS"},
        LotteryCase{"open until rebroadcast 2's date ends", "2014-08-31 23:59:59", 21, unused,
                    false, 2, 3, "L---"},
        LotteryCase{"over from the next midnight", "2014-09-01 00:00:00", 21, unused, false, 5, 0,
                    "----"},
        LotteryCase{"the stickers' test override opens the last entry", "2014-09-05 10:00:00", 0,
                    unused, true, 2, 21, "---L"}),
    ByName{});

TEST(ScoreMenu, ALotteryPressThatMovesDoesNothingOnRelease) {
  ScoreFixture f("2014-08-20 10:00:00");
  f.doneDays(1, 3);
  f.open();
  f.press("lottery_btn");
  EXPECT_EQ(f.frameOf("lottery_btn"), 4);
  // One unit of movement is enough to cancel here, while a sticker still opens after 20. The frame
  // goes from pressed, 4, back to open, 2, and the release does nothing.
  f.moveBy("lottery_btn", 1);
  EXPECT_EQ(f.frameOf("lottery_btn"), 2);
  f.release("lottery_btn", 1);
  EXPECT_EQ(f.d().currentScene(), "score_menu");
  EXPECT_EQ(f.frameOf("lottery_btn"), 2);
  EXPECT_EQ(f.sound("buttonClick.mp3"), 0);
}

// The rules expected for one page: the title, how the text begins and how many numbered paragraphs
// it has.
struct RulesCase {
  const char* name;
  const char* visiblePage;  // the tab tapped before the info button
  const char* title;
  const char* firstParagraph;
  int paragraphs;
};

class InfoButton : public ::testing::TestWithParam<RulesCase> {};

TEST_P(InfoButton, OpensTheRulesOfTheVisiblePage) {
  const RulesCase& c = GetParam();
  ScoreFixture f;
  f.open();
  // The check-in page is already open, so for that case this tap changes nothing; for the game
  // case it switches the page.
  ASSERT_TRUE(f.d().tap(c.visiblePage));
  ASSERT_TRUE(f.d().tap("infos_button"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "rules_scene");
  EXPECT_EQ(f.parameters().getString("back_sence"), "score_menu");
  EXPECT_EQ(f.text("rules_title"), c.title);
  const std::string text = f.text("rules_text");
  EXPECT_TRUE(text.starts_with(c.firstParagraph)) << text;
  const char* numbers[] = {"一、", "二、", "三、", "四、", "五、", "六、"};
  // Each numeral must follow a blank line exactly when the page has that many paragraphs. With
  // three, 二 and 三 must be found and 四 to 六 must not. The first is let off the search because it
  // begins the text, with no blank line before it; starts_with() has checked it already.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(text.find(std::string("\n\n") + numbers[i]) != std::string::npos || i == 0,
              i < c.paragraphs)
        << numbers[i];
  }
  EXPECT_TRUE(text.ends_with("\n\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, InfoButton,
    ::testing::Values(RulesCase{"check-in", "tab_checkIn", "打卡獎勵規則說明",
                                "一、打卡活動期間：2014/08/09 ～ 2014/08/29，共 21 天", 3},
                      RulesCase{"game", "tab_game", "闖關獎勵規則說明", "一、", 5}),
    ByName{});

TEST(ScoreMenu, TheCheckInPeriodFollowsTheStoredPremiere) {
  ScoreFixture f;
  // The period is the 21 days that end on the day before the premiere. For 1 March 2015 that gives
  // 28 February as the last day and 8 February as the first.
  f.save("premiere_time", "2015-03-01T09:00:00Z");
  f.open();
  ASSERT_TRUE(f.d().tap("infos_button"));
  f.d().wait(700);
  EXPECT_NE(f.text("rules_text").find("2015/02/08 ～ 2015/02/28"), std::string::npos);
}

TEST(ScoreMenu, ComingBackFromTheRulesOpensThePageThatScoreTypeNames) {
  ScoreFixture f;
  f.parameters().set("score_type", std::string("checkIn"));
  f.go("score_menu");
  // Changing the tab doesn't write "score_type", so the way back from the rules opens the page it
  // named at the start, not the one last seen.
  ASSERT_TRUE(f.d().tap("tab_game"));
  ASSERT_TRUE(f.d().tap("infos_button"));
  f.d().wait(700);
  ASSERT_TRUE(f.d().tap("back_button"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "score_menu");
  EXPECT_TRUE(f.shown("checkIn_sticker1"));
  EXPECT_FALSE(f.shown("game_sticker1_1"));
}

TEST(ScoreMenu, ScoreTypeUnsetOpensTheCheckInPage) {
  ScoreFixture f;
  f.go("score_menu");
  EXPECT_TRUE(f.shown("checkIn_sticker1"));
  // Frame 2 marks the selected tab and 1 the other.
  EXPECT_EQ(f.frameOf("tab_checkIn"), 2);
  EXPECT_EQ(f.frameOf("tab_game"), 1);
}

TEST(ScoreMenu, OnlyTheUnselectedTabResponds) {
  ScoreFixture f;
  f.open();
  ASSERT_TRUE(f.d().tap("tab_checkIn"));
  EXPECT_EQ(f.sound("buttonClick.mp3"), 0);
  EXPECT_TRUE(f.shown("checkIn_sticker1"));
  // Just the start of a touch is sent, to show that the page changes before the finger lifts. The
  // release further down must not click a second time.
  f.press("tab_game");
  EXPECT_EQ(f.sound("buttonClick.mp3"), 1) << "the tab acts when the touch begins";
  EXPECT_TRUE(f.shown("game_sticker1_1"));
  EXPECT_FALSE(f.shown("checkIn_sticker1"));
  EXPECT_EQ(f.frameOf("tab_game"), 2);
  f.release("tab_game");
  EXPECT_EQ(f.sound("buttonClick.mp3"), 1);
}

TEST(ScoreMenu, ACameraButtonOpensTheCameraWithItsGroup) {
  // By noon the first rebroadcast is over, and its four passes put the camera button in row 2. The
  // number of the row becomes the frame group the camera opens with.
  ScoreFixture f("2014-08-31 12:00:00");
  f.setRow(2, {1, 1, 1, 1});
  f.open("game");
  ASSERT_TRUE(f.d().tap("camera_btn2"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "score_camera");
  EXPECT_EQ(f.parameters().getNumber("frameGroup"), 2);
  EXPECT_EQ(f.event("【禮物盒】【闖關獎勵】馬戲團【點擊】"), 1);
  EXPECT_EQ(f.sound("buttonClick.mp3"), 1);
}

struct DateCase {
  const char* name;
  const char* stored;
  const char* shown;
};

class AiringDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(AiringDates, ReadOnTheTwelveHourClock) {
  // By this date all three airings have started, so the third row is shown and its text can be
  // read.
  ScoreFixture f("2014-09-03 08:00:00");
  f.save("rebroadcast2_time", GetParam().stored);
  f.open("game");
  EXPECT_EQ(f.text("show_time3"), GetParam().shown);
  // The premiere's date was not changed, so its row keeps its own time.
  EXPECT_EQ(f.text("show_time1"), "08/30 (六) 下午 06:00");
}

// The hours where a twelve-hour clock goes wrong most easily: 12 stays 12 in the afternoon, and 0
// reads as 12 in the morning. The stored hour is shown as written, with no shift for the "Z", and
// the weekday follows the stored date.
INSTANTIATE_TEST_SUITE_P(
    Noon, AiringDates,
    ::testing::Values(DateCase{"noon", "2014-08-31T12:05:00Z", "08/31 (日) 下午 12:05"},
                      DateCase{"midnight", "2014-09-01T00:30:00Z", "09/01 (一) 上午 12:30"}),
    ByName{});

TEST(ScoreMenu, BackLeadsHome) {
  ScoreFixture f;
  f.open();
  // The target of the back button is set when the box opens, before anything is tapped.
  EXPECT_EQ(f.app().global_back_sence, "main_menu");
  ASSERT_TRUE(f.d().tap("back_button"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "main_menu");
}

}  // namespace
}  // namespace app
