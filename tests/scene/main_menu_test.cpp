/*
 * Runs the home scene under a driver that taps, touches and waits, then reads back the current
 * scene, the alerts, the sprite frames and the saved preferences. One fixture points the app at a
 * local address for the offline cases. The other starts a content server whose JSON files the
 * tests rewrite while the app runs, so that the next sync round picks them up. Address and server
 * must be ready before an AppFixture is built, so SetUp prepares them. The waits carry the timing:
 * about half a second until buttons work or first answers are in, 700 ms for a scene change, four
 * seconds for a sync round.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/operator_screens.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"
#include "home_server_fixture.h"

namespace app {
namespace {

using platform::SpriteObject;

// Returns -1 for an id that is not in the scene, so a missing object fails the comparison instead
// of crashing. The cast is unchecked, so the id must belong to a sprite.
int frameOf(testing::AppFixture& app, const char* id) {
  auto object = app.driver->find(id);
  return object ? static_cast<SpriteObject&>(*object).frame : -1;
}

// The home scene with no server reachable: the play action, the notice and the offline alerts.
class HomeOffline : public ::testing::Test {
 protected:
  // Runs before the test body builds its app. The last argument overwrites a value that is already
  // in the environment.
  void SetUp() override { setenv("ZOLBI_SERVER_URL", "http://127.0.0.1:9", 1); }
  // The environment belongs to the whole process, so the address would otherwise reach the tests
  // that run after this one.
  void TearDown() override { unsetenv("ZOLBI_SERVER_URL"); }
};

struct PlayCase {
  const char* name;
  const char* now;
  const char* scene;  // nullptr: the not-yet-open alert
  int dayIndex;       // checkIn_table_index when a task opens
  // Compared in the rows without a scene; the others leave it empty.
  const char* alertMessage;
};

// Day 1 is 2014-08-09, 21 days before the premiere date, and day 21 is 2014-08-29. The alert
// counts the days left rounded up: noon on 08-07 is 1.5 days before the opening and reads 2, while
// one minute before it still reads 1. From midnight on 08-30 the game menu takes the place of the
// tasks.
TEST_F(HomeOffline, ThePlayActionFollowsTheCheckInCalendar) {
  const PlayCase cases[] = {
      {"22.5 days before the premiere date", "2014-08-07 12:00:00", nullptr, 0,
       "打卡活動還有 2 天開放"},
      {"the last minute before day 1", "2014-08-08 23:59:00", nullptr, 0, "打卡活動還有 1 天開放"},
      {"exactly 21 days before the premiere date", "2014-08-09 00:00:00", "event_checkin_tap", 1,
       ""},
      {"day 2 is a rotate day", "2014-08-10 08:00:00", "event_checkin_rotate", 2, ""},
      {"10 hours before the premiere date", "2014-08-29 14:00:00", "event_checkin_shake", 21, ""},
      {"the premiere date has begun", "2014-08-30 00:00:00", "event_game_menu", 0, ""},
  };
  for (const auto& c : cases) {
    testing::AppFixture app({.now = c.now, .offline = true});
    auto& d = *app.driver;
    // The buttons ignore taps until the scene has enabled them.
    d.wait(400);
    ASSERT_TRUE(d.tap("button_play")) << c.name;
    d.wait(700);
    if (c.scene == nullptr) {
      const platform::Alert* alert = app.engine().alerts().current();
      ASSERT_NE(alert, nullptr) << c.name;
      EXPECT_EQ(alert->title, "活動尚未開始") << c.name;
      EXPECT_EQ(alert->message, c.alertMessage) << c.name;
      EXPECT_EQ(d.currentScene(), "main_menu") << c.name;
      // Closing the alert gives the buttons back.
      d.pressAlert("了解");
      // A second alert can come up only if the button took this tap, which shows that closing the
      // first one enabled it again.
      ASSERT_TRUE(d.tap("button_play")) << c.name;
      EXPECT_NE(app.engine().alerts().current(), nullptr) << c.name;
      continue;
    }
    EXPECT_EQ(d.currentScene(), c.scene) << c.name;
    // 0 marks the row that opens the game menu, where no task day is expected.
    if (c.dayIndex > 0) {
      EXPECT_EQ(app.engine().scenes().parameters().getNumber("checkIn_table_index"), c.dayIndex)
          << c.name;
    }
  }
}

// The cycle is kept for the run, also once the home scene is built again at every visit (as it
// is after a game has been shown).
TEST_F(HomeOffline, TestModeCyclesThroughTheThreeTasksFromShake) {
  for (bool rebuiltAtEachVisit : {false, true}) {
    testing::AppFixture app({.offline = true});
    // test_game has to be false here, because test mode without that entry leads to the game menu
    // instead of the tasks.
    appOf(app.engine())
        .preference.save({{"testMode", true}, {"test_game", false}, {"test_checkIn", true}});
    app.engine().scenes().setDiscardWhenLeft(rebuiltAtEachVisit);
    auto& d = *app.driver;
    // The fourth entry repeats the first to show that the cycle wraps around after three tasks.
    for (const char* expected : {"event_checkin_shake", "event_checkin_tap", "event_checkin_rotate",
                                 "event_checkin_shake"}) {
      d.wait(400);
      ASSERT_TRUE(d.tap("button_play"));
      d.wait(700);
      EXPECT_EQ(d.currentScene(), expected) << "rebuilt at each visit: " << rebuiltAtEachVisit;
      // The day index is 1 whichever task opens, since the cycle picks the task and not the
      // calendar.
      EXPECT_EQ(app.engine().scenes().parameters().getNumber("checkIn_table_index"), 1);
      ASSERT_TRUE(d.tap("back_button"));
      d.wait(700);
      ASSERT_EQ(d.currentScene(), "main_menu");
    }
  }
}

TEST_F(HomeOffline, TestModeWithTheGameSwitchOpensTheGameMenuAnyDay) {
  testing::AppFixture app({.now = "2014-08-10 08:00:00", .offline = true});
  // By the calendar this date is day 2 and would open the rotate task, so reaching the game menu
  // shows that test mode overrides it.
  appOf(app.engine()).preference.save({{"testMode", true}});
  app.driver->wait(400);
  app.driver->tap("button_play");
  app.driver->wait(700);
  EXPECT_EQ(app.driver->currentScene(), "event_game_menu");
}

TEST_F(HomeOffline, TheButtonsActOnlyOnceTheyAreEnabled) {
  testing::AppFixture app({.offline = true});
  // No wait before the tap, so the buttons are still off. The 700 ms after it would be enough for
  // a scene change to finish.
  app.driver->tap("button_scores");
  app.driver->wait(700);
  EXPECT_EQ(app.driver->currentScene(), "main_menu");
}

struct OfflineCase {
  const char* button;
  const char* message;
};

TEST_F(HomeOffline, WithoutAConnectionEachNetworkFeatureSaysSoAndStays) {
  const OfflineCase cases[] = {
      {"button_news", "網路無連線，無法獲取好消息！"},
      {"button_show", "網路無連線，無法進入 ZOLBI TV！"},
  };
  testing::AppFixture app({.offline = true});
  auto& d = *app.driver;
  d.wait(400);
  // Both rows share one app, so the alert of one row has to be closed before the next tap;
  // otherwise current() could still give the old one.
  for (const auto& c : cases) {
    ASSERT_TRUE(d.tap(c.button));
    const platform::Alert* alert = app.engine().alerts().current();
    ASSERT_NE(alert, nullptr) << c.button;
    EXPECT_EQ(alert->title, "網路無連線");
    EXPECT_EQ(alert->message, c.message);
    d.pressAlert("了解");
    d.wait(700);
    EXPECT_EQ(d.currentScene(), "main_menu");
  }
  // The reward box needs no connection.
  ASSERT_TRUE(d.tap("button_scores"));
  d.wait(700);
  EXPECT_EQ(d.currentScene(), "score_menu");
  EXPECT_EQ(app.engine().scenes().parameters().getString("score_type"), "checkIn");
}

TEST_F(HomeOffline, AnOffCheckInButtonShowsTheNoticeWhenTouched) {
  testing::AppFixture app({.offline = true});
  auto& d = *app.driver;
  d.wait(400);
  // Frame 3 is the button's off picture; the synced tests below expect frame 1 while the event is
  // on.
  EXPECT_EQ(frameOf(app, "button_checkIn"), 3);
  // Sends the start of a touch and no end, so the notice has to come on touching down and not on
  // release.
  d.touch(1, platform::TouchPhase::began,
          app.driver->find("button_checkIn")->contentBox().center());
  const platform::Alert* alert = app.engine().alerts().current();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "下個打卡活動時間為：");
  EXPECT_EQ(alert->message, "暫無打卡活動，記得常回來看看喔！");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"我知道了"});
}

// The home scene in step with the content server.
class HomeSync : public ::testing::Test {
 protected:
  // The server and the apps both take this time, so they agree on what is open. It lies inside the
  // event written by SetUp, which runs from 08-29 10:00 to 09-05 10:00.
  static constexpr const char* now = "2014-08-30 18:12:00";

  // Mode T is what turns test mode on in the app, and news version 5 with nothing read yet makes
  // the badge show.
  void SetUp() override {
    server.write("dataversion.json", R"({"activity_version": 3, "news_version": 5, "mode": "T"})");
    server.write("checkin.json", quiz("2014-08-29T10:00:00", "2014-09-05T10:00:00"));
    server.write(
        "activity.json",
        R"({"name": "彩虹派對", "image": "/pictures/activity.png", "url": "/news/list.html", "end_time": "2030-12-31T23:59:59"})");
    server.write("news/list.html", "<html><body><h1>好消息</h1></body></html>");
    server.writePicture("activity.png", 400, 200);
    server.start();
  }

  // Builds the check-in answer around the two times, which go in as given, without escaping and
  // without a time zone. The app takes them as Taipei time.
  static std::string quiz(const char* start, const char* end) {
    return std::string(R"({"title": "下次見", "message": "九月再來", "name": "猜一猜",)") +
           R"("description": "哪一個是花？", "image_1": "/pictures/a.png", "image_2": "/pictures/b.png",)" +
           R"("image_3": "/pictures/c.png", "image_4": "/pictures/d.png", "answer": "3",)" +
           R"("start_time": ")" + start + R"(", "end_time": ")" + end + R"("})";
  }

  // GoogleTest builds a fixture object for each test, so a test gets its own server. The time must
  // parse, as the optional is dereferenced unchecked.
  testing::ContentServerFixture server{*platform::readMoment(now, app::taipei)};
};

TEST_F(HomeSync, TheAnswersTurnTheBadgeTheTestModeTheCheckInAndTheActivityOn) {
  testing::AppFixture app({.now = now});
  auto& d = *app.driver;
  d.wait(500);
  auto& store = appOf(app.engine()).preference;
  EXPECT_EQ(store.getBool("testMode"), true);
  EXPECT_EQ(store.getNumber("server_news_version"), 5);
  EXPECT_TRUE(d.find("news_badge")->isVisible);
  EXPECT_EQ(frameOf(app, "button_checkIn"), 1);
  // The id is the start's wall-clock time counted as if it were UTC: 10:00 in Taipei is 02:00 UTC,
  // and adding the eight-hour offset gives the number for 10:00 UTC.
  EXPECT_EQ(store.getNumber("checkIn_id"),
            *platform::readMoment("2014-08-29 10:00:00", app::taipei) + app::taipei.offsetSeconds);
  EXPECT_EQ(store.getBool("checkIn_activity_enable"), true);
  EXPECT_EQ(store.getString("next_time_title"), "下次見");
  ASSERT_NE(d.find("button_secret_game"), nullptr);
  EXPECT_TRUE(std::filesystem::exists(
      app.engine().files().path(platform::Folder::Temporary, "3image.png")));
}

// Fields of other JSON types are stored as the server sent them; the mode is read all the same.
TEST_F(HomeSync, FieldsOfOtherTypesAreStoredAsSent) {
  server.write("dataversion.json",
               R"({"activity_version": true, "news_version": [5], "mode": "T"})");
  std::string numericAnswer = quiz("2014-08-29T10:00:00", "2014-09-05T10:00:00");
  // 13 is the length of the quoted key, colon, space and quoted 3, so the swap turns the string
  // into a bare number and leaves the rest alone. If the text were absent, find would give npos
  // and replace would throw.
  numericAnswer.replace(numericAnswer.find(R"("answer": "3")"), 13, R"("answer": 3)");
  server.write("checkin.json", numericAnswer);
  testing::AppFixture app({.now = now});
  app.driver->wait(500);
  auto& store = appOf(app.engine()).preference;
  EXPECT_EQ(store.getBool("testMode"), true);
  EXPECT_EQ(store.getValue("activity_version"), StoredValue(true));
  EXPECT_EQ(store.getValue("server_news_version"), StoredValue::list({5}));
  EXPECT_EQ(store.getValue("checkIn_answer"), StoredValue(3));
  EXPECT_EQ(frameOf(app, "button_checkIn"), 1);
}

TEST_F(HomeSync, TheSyncPausesWhileTheAppIsSuspended) {
  testing::AppFixture app({.now = now});
  auto& d = *app.driver;
  d.wait(500);
  auto& store = appOf(app.engine()).preference;
  ASSERT_EQ(store.getNumber("server_news_version"), 5);
  app.engine().deliverSystemEvent(platform::SystemEvent::applicationSuspend);
  // Written after the suspend, so a sync round during the pause, which is longer than two rounds,
  // would bring in 6.
  server.write("dataversion.json", R"({"activity_version": 3, "news_version": 6})");
  d.wait(9000);
  EXPECT_EQ(store.getNumber("server_news_version"), 5) << "no sync while suspended";
  app.engine().deliverSystemEvent(platform::SystemEvent::applicationResume);
  d.wait(4100);
  EXPECT_EQ(store.getNumber("server_news_version"), 6);
}

TEST_F(HomeSync, AGivenUpEventStaysOffUntilANewOneOpens) {
  testing::AppFixture app({.now = now});
  auto& d = *app.driver;
  d.wait(500);
  // The server still reports the event as open, so the button goes off because of this entry
  // alone.
  appOf(app.engine()).preference.save("checkIn_activity_enable", false);
  d.wait(4000);
  EXPECT_EQ(frameOf(app, "button_checkIn"), 3);
  // Another start time makes another event, since checkIn_id comes from it. 09:00 is already past
  // at 18:12, so the new one is open.
  server.write("checkin.json", quiz("2014-08-30T09:00:00", "2014-09-05T10:00:00"));
  d.wait(4000);
  EXPECT_EQ(frameOf(app, "button_checkIn"), 1);
}

TEST_F(HomeSync, AClosedEventTurnsTheButtonOffWithinFourSeconds) {
  testing::AppFixture app({.now = now});
  auto& d = *app.driver;
  d.wait(500);
  ASSERT_EQ(frameOf(app, "button_checkIn"), 1);
  // The start is kept, so it is the same event, and its end at 18:00 lies 12 minutes before the
  // app's clock.
  server.write("checkin.json", quiz("2014-08-29T10:00:00", "2014-08-30T18:00:00"));
  d.wait(4100);
  EXPECT_EQ(frameOf(app, "button_checkIn"), 3);
}

TEST_F(HomeSync, InTestModeThreeShakesOpenTheOperatorMenuFromTheNextShowing) {
  if (!operatorScreensBuilt()) GTEST_SKIP() << "this build leaves the operator screens out";
  testing::AppFixture app({.now = now});
  auto& d = *app.driver;
  d.wait(500);
  for (int i = 0; i < 3; ++i) d.shake();
  // Longer than the 1300 ms that is enough further down, so a menu that was going to open would be
  // open by now.
  d.wait(1500);
  EXPECT_EQ(d.currentScene(), "main_menu");  // armed only from the next showing on
  // Leaving and coming back gives the home scene its second showing, with test mode now already
  // stored.
  d.tap("button_scores");
  d.wait(700);
  d.tap("back_button");
  d.wait(700);
  ASSERT_EQ(d.currentScene(), "main_menu");
  for (int i = 0; i < 3; ++i) d.shake();
  d.wait(1300);
  EXPECT_EQ(d.currentScene(), "setting.main_setting");
}

TEST_F(HomeSync, TheNewsPageReadsTheNewsAndTheBadgeGoesAtTheNextAnswer) {
  testing::AppFixture app({.now = now});
  auto& d = *app.driver;
  d.wait(500);
  ASSERT_TRUE(d.find("news_badge")->isVisible);
  // Equals the server's news version, so the next round finds nothing unread and hides the badge.
  appOf(app.engine()).preference.save("local_news_version", 5.0);
  d.wait(4000);
  EXPECT_FALSE(d.find("news_badge")->isVisible);
}

TEST_F(HomeSync, AnActivityPictureThatArrivesAfterLeavingChangesNothing) {
  // The picture takes its time, so the home screen is left while it is on its way, however
  // busy the machine running the test is.
  server.server().setFault("/pictures/activity.png",
                           server::Fault{.kind = server::FaultKind::delay, .milliseconds = 1500});
  testing::AppFixture app({.now = now});
  auto& store = appOf(app.engine()).preference;
  // Short steps, for up to 9.9 seconds (300 times 33 ms), so that the scene is left soon after the
  // activity answer and before its picture.
  for (int i = 0; i < 300 && !store.getString("activity_url"); ++i) app.driver->wait(33);
  ASSERT_TRUE(store.getString("activity_url").has_value()) << "the activity answer came";
  appOf(app.engine()).gotoScene("score_menu");
  app.driver->wait(3000);  // past the picture's delay
  ASSERT_EQ(app.driver->currentScene(), "score_menu");
  // The home scene must still exist after it was left; without it the missing button would prove
  // nothing.
  auto* menu = app.engine().scenes().find("main_menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->view().findById("button_secret_game"), nullptr);
}

TEST_F(HomeSync, ARemoteNotificationShowsTheBadgeUntilTheNextAnswerDecides) {
  testing::AppFixture app({.now = now});
  auto& d = *app.driver;
  // Set to the server's version first, so the badge is hidden and the push alone can bring it up.
  appOf(app.engine()).preference.save("local_news_version", 5.0);
  d.wait(4100);
  ASSERT_FALSE(d.find("news_badge")->isVisible);
  ASSERT_EQ(server.server().sendPush("好消息", "新的一集來了"), 1u);
  // Rounds are about four seconds apart and the last wait ended just past one, so 2000 ms more
  // stays short of the next round and the 2000 ms after that goes past it.
  d.wait(2000);
  EXPECT_TRUE(d.find("news_badge")->isVisible);
  d.wait(2000);
  EXPECT_FALSE(d.find("news_badge")->isVisible);
}

TEST_F(HomeSync, AnalyticsEventsReachTheStandInService) {
  testing::AppFixture app({.now = now});
  app.driver->wait(500);
  const auto events = server.server().analyticsEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().name, "【APP】啟動");
}

TEST_F(HomeSync, OnlyAPhoneSendsItsPushTokenToTheServer) {
  {
    // The inner block ends this app before the phone starts, so the empty list checked next
    // belongs to this app alone.
    testing::AppFixture simulator({.now = now});
    simulator.driver->wait(500);
  }
  EXPECT_TRUE(server.server().deviceRegistrations().empty());
  testing::AppFixture phone(
      {.platform = platform::PlatformName::android, .asDevice = true, .now = now});
  phone.driver->wait(500);
  const auto registrations = server.server().deviceRegistrations();
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].type, "android");
  EXPECT_EQ(registrations[0].token, phone.engine().push().token());
}

}  // namespace
}  // namespace app
