// The score editor: its stickers and marks set the three tables, and the reward box shows them.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app.h"
#include "app/checkin_table.h"
#include "app/game_table.h"
#include "app/lottery_table.h"
#include "app/operator_screens.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"

namespace app {
namespace {

// Each test reaches the editor through the operator menu, taps stickers or marks, and reads the
// result twice: as a sprite frame on screen and as an entry in the table loaded from the store.
// For check-in stickers the editor shows frame 2 for a recorded day and 3 for an unrecorded one.
// The reward box reads the same tables but also weighs the date, so some tests move between the
// two scenes. SetUp must run before the app is created, since it sets the server's address in the
// environment.
class ScoreEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!operatorScreensBuilt()) GTEST_SKIP() << "this build leaves the operator screens out";
    setenv("ZOLBI_SERVER_URL", "http://127.0.0.1:9", 1);
  }
  void TearDown() override { unsetenv("ZOLBI_SERVER_URL"); }

  static void go(testing::AppFixture& app, const char* scene) {
    appOf(app.engine()).gotoScene(scene);
    app.driver->wait(700);
  }
  static void open(testing::AppFixture& app) {
    app.driver->wait(400);
    go(app, "setting.main_setting");
    ASSERT_TRUE(app.driver->tap("button_score"));
    app.driver->wait(700);
    ASSERT_EQ(app.driver->currentScene(), "setting.score_setting");
  }
  // A missing object gives -1, which matches none of the frames expected here.
  static int frame(testing::AppFixture& app, const std::string& id) {
    auto object = app.driver->find(id);
    return object ? static_cast<platform::SpriteObject&>(*object).frame : -1;
  }
  // False both for an object that is hidden, by itself or through a parent, and for one that does
  // not exist.
  static bool shown(testing::AppFixture& app, const std::string& id) {
    auto object = app.driver->find(id);
    return object && object->effectivelyVisible();
  }
  static Preference& store(testing::AppFixture& app) { return appOf(app.engine()).preference; }
};

// August 11 is check-in day 3, so day 5 falls on August 13. The editor records day 5 at once, but
// the reward box shows frame 1 until the clock reaches that date and frame 2 from then on.
TEST_F(ScoreEditor, ACheckInStickerTurnsEarnedButTheRewardBoxCountsItFromItsDayOn) {
  testing::AppFixture app({.now = "2014-08-11 12:00:00", .offline = true});  // check-in day 3
  open(app);
  EXPECT_EQ(frame(app, "checkIn_sticker5"), 3);
  ASSERT_TRUE(app.driver->tap("checkIn_sticker5"));
  EXPECT_EQ(frame(app, "checkIn_sticker5"), 2);
  EXPECT_TRUE(CheckInTable::read(store(app)).recorded(5));
  EXPECT_FALSE(CheckInTable::read(store(app)).recorded(4));

  go(app, "score_menu");
  EXPECT_EQ(frame(app, "checkIn_sticker5"), 1) << "day 5 has not come yet";
  app.driver->setNow(*platform::readMoment("2014-08-13 12:00:00", app::taipei));
  // Leaving the reward box and entering it again makes it work out its stickers for the new date.
  go(app, "main_menu");
  go(app, "score_menu");
  EXPECT_EQ(frame(app, "checkIn_sticker5"), 2) << "day 5: the sticker is earned";

  go(app, "setting.score_setting");
  ASSERT_TRUE(app.driver->tap("checkIn_sticker5"));
  EXPECT_EQ(frame(app, "checkIn_sticker5"), 3);
  EXPECT_FALSE(CheckInTable::read(store(app)).recorded(5));
}

TEST_F(ScoreEditor, TapsOnAGameStickerCycleItsFrameAndValue) {
  testing::AppFixture app({.offline = true});
  open(app);
  ASSERT_TRUE(app.driver->tap("tab_game"));
  const struct {
    int frame;
    GameResult stored;
  } afterTap[] = {{2, GameResult::passed}, {3, GameResult::notPassed}, {1, GameResult::notPlayed}};
  // The sticker starts as not played, frame 1. Three taps lead through passed and not passed back
  // to the start, with the stored value following each step.
  for (const auto& expected : afterTap) {
    ASSERT_TRUE(app.driver->tap("game_sticker3_2"));
    EXPECT_EQ(frame(app, "game_sticker3_2"), expected.frame);
    EXPECT_EQ(GameTable::read(store(app)).at(3, 2), expected.stored);
  }
  // The neighbour in the same row must keep its value.
  EXPECT_EQ(GameTable::read(store(app)).at(3, 1), GameResult::notPlayed);
}

TEST_F(ScoreEditor, RowTwoSetPassedOffersCameraTwoOnceRebroadcastOneHasBegun) {
  testing::AppFixture app({.now = "2014-08-31 10:00:00", .offline = true});
  open(app);
  ASSERT_TRUE(app.driver->tap("tab_game"));
  // One tap turns a game from not played to passed, so four taps complete the row.
  for (int game = 1; game <= 4; ++game) {
    ASSERT_TRUE(app.driver->tap("game_sticker2_" + std::to_string(game)));
  }
  go(app, "score_menu");
  // Set while the reward box is open, then followed by a trip to the main menu, so that the next
  // entry opens the game page.
  app.engine().scenes().parameters().set("score_type", std::string("game"));
  go(app, "main_menu");
  go(app, "score_menu");
  EXPECT_TRUE(shown(app, "camera_btn2"));
  // The camera button takes the place of the completed row's stickers, while row 1, with nothing
  // passed, offers no camera.
  EXPECT_FALSE(shown(app, "game_sticker2_1"));
  EXPECT_FALSE(shown(app, "camera_btn1"));
}

TEST_F(ScoreEditor, AnEntryMarkIsTappedShownOrHidden) {
  testing::AppFixture app({.offline = true});
  open(app);
  EXPECT_EQ(frame(app, "lottery_btn"), 3);
  EXPECT_FALSE(shown(app, "lottery_mark2"));
  // The position is read while the mark is hidden and then tapped as a plain point, because the
  // same spot has to respond whether or not the mark shows.
  const platform::Point place = app.driver->find("lottery_mark2")->contentBox().center();
  app.driver->tapAt(place);
  EXPECT_TRUE(shown(app, "lottery_mark2"));
  EXPECT_TRUE(LotteryTable::read(store(app)).used(2));
  EXPECT_FALSE(LotteryTable::read(store(app)).used(1));
  app.driver->tapAt(place);
  EXPECT_FALSE(shown(app, "lottery_mark2"));
  EXPECT_FALSE(LotteryTable::read(store(app)).used(2));
}

// The game tab is left open on purpose: the editor must return to that page and still load both
// tables again. Results for game 1_4 and day 7 appear, and their neighbours 1_3 and day 8 stay as
// they were.
TEST_F(ScoreEditor, ComingBackShowsWhatWasStoredMeanwhileOnThePageLeftOpen) {
  testing::AppFixture app({.offline = true});
  open(app);
  ASSERT_TRUE(app.driver->tap("tab_game"));
  EXPECT_FALSE(shown(app, "checkIn_sticker1"));
  ASSERT_TRUE(app.driver->tap("back_button"));
  app.driver->wait(700);
  ASSERT_EQ(app.driver->currentScene(), "setting.main_setting");
  // A game and a check-in task record results while the editor is away.
  GameTable games = GameTable::read(store(app));
  games.recordPass(1, 4);
  games.save(store(app));
  CheckInTable days = CheckInTable::read(store(app));
  days.record(7);
  days.save(store(app));
  ASSERT_TRUE(app.driver->tap("button_score"));
  app.driver->wait(700);
  EXPECT_TRUE(shown(app, "game_sticker1_4"));
  EXPECT_EQ(frame(app, "game_sticker1_4"), 2);
  EXPECT_EQ(frame(app, "game_sticker1_3"), 1);
  ASSERT_TRUE(app.driver->tap("tab_checkIn"));
  EXPECT_EQ(frame(app, "checkIn_sticker7"), 2);
  EXPECT_EQ(frame(app, "checkIn_sticker8"), 3);
}

}  // namespace
}  // namespace app
