// The operator menu and the test switch: the test boxes, what they save, and the data reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app.h"
#include "app/game_table.h"
#include "app/operator_screens.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"
#include "home_server_fixture.h"

namespace app {
namespace {

using platform::SpriteObject;

// The tests open an operator scene, tap its boxes and buttons, and compare three things: the frame
// a box shows, the preference stored behind it and the number of click sounds played. A box counts
// as ticked at frame 2, and one that is not found counts as unticked. OperatorMenu works offline,
// whereas OperatorReset runs a content server so that real syncs happen between the reset and the
// restart. Both skip their tests when the build has no operator screens.
bool ticked(testing::AppFixture& app, const std::string& id) {
  auto object = app.driver->find(id);
  return object && static_cast<SpriteObject&>(*object).frame == 2;
}

// Counts from the start of the app's audio records, so callers take the number before and after
// their taps and compare the difference.
long clicks(testing::AppFixture& app) {
  const auto& records = app.engine().audio().records();
  return std::count_if(records.begin(), records.end(), [](const platform::AudioRecord& r) {
    return r.action == "play" && r.sound == "assets/sounds/buttonClick.mp3";
  });
}

class OperatorMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!operatorScreensBuilt()) GTEST_SKIP() << "this build leaves the operator screens out";
    // The final 1 replaces a value already present in the environment.
    setenv("ZOLBI_SERVER_URL", "http://127.0.0.1:9", 1);
  }
  // The variable belongs to the whole process and would otherwise remain set for tests that run
  // later. This also runs after a skipped SetUp, where removing an unset variable does nothing.
  void TearDown() override { unsetenv("ZOLBI_SERVER_URL"); }

  // The first wait lets the app settle on its current scene, the second lets the scene change
  // finish. It also serves to reopen a menu in an app that is already running.
  static void open(testing::AppFixture& app, const char* scene = "setting.main_setting") {
    app.driver->wait(400);
    appOf(app.engine()).gotoScene(scene);
    app.driver->wait(700);
  }
};

struct BoxCase {
  const char* name;
  // Tapped in this order on a newly started app.
  std::vector<const char*> taps;
  std::array<bool, 5> shown;  // boxes 1..5 ticked afterwards
  bool testGame;
  bool testCheckIn;
  // Boxes 1 and 2 click on each tap; boxes 3, 4 and 5 are silent.
  long clicks;
};

// Ticking one of the first two boxes clears the other: from the defaults, a tap on box 2 gives
// {false, true, ...}, with test_game false and test_checkIn true. Unticking box 1 does not tick
// box 2, so both can be off.
TEST_F(OperatorMenu, TheBoxesShowAndSaveTheTestSwitches) {
  const BoxCase cases[] = {
      {"fresh install: the defaults", {}, {true, false, true, true, true}, true, false, 0},
      {"box 2 while box 1 is ticked", {"box2"}, {false, true, true, true, true}, false, true, 1},
      {"box 2 and back to box 1",
       {"box2", "box1"},
       {true, false, true, true, true},
       true,
       false,
       2},
      {"unticking box 1 leaves box 2 alone",
       {"box1"},
       {false, false, true, true, true},
       false,
       false,
       1},
      {"box 3 makes no sound", {"box3"}, {true, false, false, true, true}, true, false, 0},
      {"boxes 4 and 5", {"box4", "box5"}, {true, false, true, false, false}, true, false, 0},
  };
  for (const auto& c : cases) {
    // Every row needs its own app, because the switches are saved and would carry over into the
    // next row.
    testing::AppFixture app({.offline = true});
    open(app);
    const long before = clicks(app);
    for (const char* id : c.taps) ASSERT_TRUE(app.driver->tap(id)) << c.name;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(ticked(app, "box" + std::to_string(i + 1)), c.shown[i])
          << c.name << ", box " << i + 1;
    }
    auto& store = appOf(app.engine()).preference;
    EXPECT_EQ(store.getBool("test_game"), c.testGame) << c.name;
    EXPECT_EQ(store.getBool("test_checkIn"), c.testCheckIn) << c.name;
    // The last three boxes map straight to their switches, so the expected tick is also the
    // expected stored value.
    EXPECT_EQ(store.getBool("test_show"), c.shown[2]) << c.name;
    EXPECT_EQ(store.getBool("test_checkIn_reward"), c.shown[3]) << c.name;
    EXPECT_EQ(store.getBool("test_game_reward"), c.shown[4]) << c.name;
    EXPECT_EQ(clicks(app) - before, c.clicks) << c.name;
  }
}

TEST_F(OperatorMenu, TheBoxesShowWhatIsStoredEachTimeTheMenuShows) {
  testing::AppFixture app({.offline = true});
  open(app);
  // Saved behind the open menu's back, so the boxes can be right only if they are read again when
  // the menu next shows.
  appOf(app.engine()).preference.save({{"test_game", false}, {"test_game_reward", false}});
  ASSERT_TRUE(app.driver->tap("back_button"));
  app.driver->wait(700);
  open(app);
  EXPECT_FALSE(ticked(app, "box1"));
  EXPECT_FALSE(ticked(app, "box5"));
  // Box 4's switch was not touched, which shows that the menu did not simply clear every box.
  EXPECT_TRUE(ticked(app, "box4"));
  EXPECT_EQ(app.driver->currentScene(), "setting.main_setting");
  ASSERT_TRUE(app.driver->tap("back_button"));
  app.driver->wait(700);
  EXPECT_EQ(app.driver->currentScene(), "main_menu");
}

TEST_F(OperatorMenu, TheBigButtonsOpenTheEditors) {
  const std::pair<const char*, const char*> cases[] = {
      {"button_time", "setting.time_setting"},
      {"button_score", "setting.score_setting"},
  };
  for (const auto& [button, scene] : cases) {
    testing::AppFixture app({.offline = true});
    open(app);
    ASSERT_TRUE(app.driver->tap(button));
    app.driver->wait(700);
    EXPECT_EQ(app.driver->currentScene(), scene) << button;
    // The editors' back button depends on this value, so opening one must leave it pointing at the
    // menu.
    EXPECT_EQ(appOf(app.engine()).global_back_sence, "setting.main_setting") << button;
  }
}

TEST_F(OperatorMenu, EveryBoxLabelIsReadWholeOnTheScreen) {
  testing::AppFixture app({.offline = true});
  open(app);
  const double width = app.engine().content().width;
  for (int box = 1; box <= 6; ++box) {
    const std::string id = "label_box" + std::to_string(box);
    auto label = app.driver->find(id);
    ASSERT_NE(label, nullptr) << id;
    const platform::Rect shown = label->contentBox();
    EXPECT_GE(shown.x, 0) << id;
    EXPECT_LE(shown.x + shown.width, width) << id;
    // Only the last label has the reset button below it; the others need just the check against
    // the screen's sides.
    if (box < 6) continue;
    auto next = app.driver->find("button_reset");
    ASSERT_NE(next, nullptr);
    EXPECT_LE(shown.y + shown.height, next->contentBox().y) << id << " runs into the reset button";
  }
}

TEST_F(OperatorMenu, ResetTwiceShowsTheAlertAndThenOnlyAConsoleLine) {
  testing::AppFixture app({.offline = true});
  open(app);
  ASSERT_TRUE(app.driver->tap("button_reset"));
  const platform::Alert* alert = app.engine().alerts().current();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "app 資料清除完畢");
  EXPECT_EQ(alert->message, "請重新開啟app，完成重置");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"了解"});
  app.driver->pressAlert("了解");
  // Taken after the alert is closed, so that the second tap alone accounts for the extra line.
  const auto linesBefore = app.engine().system().console().size();
  ASSERT_TRUE(app.driver->tap("button_reset"));
  EXPECT_EQ(app.engine().alerts().current(), nullptr);
  EXPECT_EQ(app.engine().system().console().size(), linesBefore + 1);
}

TEST_F(OperatorMenu, TheTestSwitchShowsAndSavesTestMode) {
  testing::AppFixture app({.offline = true});
  open(app, "setting.test_setting");
  // Back leads to the reward box here, not to the operator menu, even though the test opened the
  // scene directly.
  EXPECT_EQ(appOf(app.engine()).global_back_sence, "score_menu");
  EXPECT_FALSE(ticked(app, "box_testMode"));
  const long before = clicks(app);
  ASSERT_TRUE(app.driver->tap("box_testMode"));
  EXPECT_TRUE(ticked(app, "box_testMode"));
  EXPECT_EQ(appOf(app.engine()).preference.getBool("testMode"), true);
  EXPECT_EQ(clicks(app) - before, 1);
  ASSERT_TRUE(app.driver->tap("box_testMode"));
  EXPECT_EQ(appOf(app.engine()).preference.getBool("testMode"), false);
}

// The reset survives whatever the app saves before the restart: here the home screen's syncs.
class OperatorReset : public ::testing::Test {
 protected:
  // Shared by the server and both runs of the app, so the syncs before and after the restart see
  // the same date.
  static constexpr const char* now = "2014-08-30 18:12:00";
  void SetUp() override {
    if (!operatorScreensBuilt()) GTEST_SKIP() << "this build leaves the operator screens out";
    server.write("dataversion.json", R"({"activity_version": 3, "news_version": 5, "mode": "T"})");
    server.start();
  }
  // Built before SetUp runs, which then writes the version file and starts it.
  testing::ContentServerFixture server{*platform::readMoment(now, app::taipei)};
};

TEST_F(OperatorReset, AfterAResetAHomeSyncAndARestartEveryKeyIsAtItsDefault) {
  testing::AppFixture app({.now = now});
  auto& d = *app.driver;
  d.wait(500);
  auto& store = appOf(app.engine()).preference;
  // Changes a table, a switch, a date and a name away from their defaults, so that a key missed by
  // the reset would show after the restart.
  GameTable played = GameTable::read(store);
  played.recordPass(1, 1);
  played.save(store);
  store.save({{"test_game", false},
              {"premiere_time", std::string("2026-12-24T18:00:00Z")},
              {"userName", std::string("小明")}});
  appOf(app.engine()).gotoScene("setting.main_setting");
  d.wait(700);
  ASSERT_TRUE(d.tap("button_reset"));
  d.pressAlert("了解");
  ASSERT_TRUE(d.tap("back_button"));
  d.wait(4500);  // the home screen syncs twice and saves what the answers say
  ASSERT_EQ(d.currentScene(), "main_menu");
  // Each preference key has a file of its own in the documents folder, and the syncs must not
  // bring this one back.
  EXPECT_FALSE(std::filesystem::exists(app.documents() / "userName"));

  app.restart({.now = now});
  // The store is fetched again because the restart replaces the running app that the earlier
  // reference came from.
  auto& after = appOf(app.engine()).preference;
  EXPECT_EQ(after.getValue("game_table"), after.system("game_table"));
  EXPECT_EQ(after.getBool("test_game"), true);
  EXPECT_EQ(after.getString("premiere_time"), "2014-08-30T18:00:00Z");
  // This key has no default, so after a reset it has no value at all.
  EXPECT_EQ(after.getValue("userName"), std::nullopt);
}

}  // namespace
}  // namespace app
