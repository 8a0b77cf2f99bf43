/*
 * Drives the pages that show web content or long text: the news, the theme activity and the rules.
 * The news and activity tests write small linked pages to a local content server, open them from
 * the home screen and compare the web view's address and history after each step back. The rules
 * tests need no server; they hand the title, the text and the calling scene over as scene
 * parameters. Loads and scene changes take virtual time, so nearly every tap is followed by a wait
 * before the next check.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/operator_screens.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"
#include "home_server_fixture.h"
#include "platform/core/scroll_view.h"
#include "platform/web/web_view.h"

namespace app {
namespace {

using platform::PlatformName;

// The news list links to page A, which links to page B.
class NewsPages : public ::testing::Test {
 protected:
  static constexpr const char* now = "2014-08-30 18:12:00";

  void SetUp() override {
    // The news version 7 is the number the app has to remember once the news has been opened; the
    // badge test compares with it.
    server.write("dataversion.json", R"({"activity_version": 1, "news_version": 7})");
    server.write(
        "news/list.html",
        R"(<html><body><h1>好消息</h1><p><a href="/news/a.html">第一則</a></p></body></html>)");
    server.write(
        "news/a.html",
        R"(<html><body><h1>第一則</h1><p><a href="/news/b.html">更多</a></p></body></html>)");
    server.write("news/b.html", "<html><body><h1>更多</h1></body></html>");
    server.start();
  }

  // Expects the app on its home screen. The first wait lets the start finish, the second the
  // change of scene. A failed assertion ends only this helper, and the test goes on.
  void openNews(testing::AppFixture& app) {
    app.driver->wait(500);
    ASSERT_TRUE(app.driver->tap("button_news"));
    app.driver->wait(800);
    ASSERT_EQ(app.driver->currentScene(), "news_web");
  }
  // Finds where the link with this text stands on screen and taps there, or returns false without
  // a tap if there is no such link. The tap only starts the load, so callers wait before reading
  // the address.
  bool tapLink(testing::AppFixture& app, const std::string& text) {
    auto point = platform::web::linkTapPoint(app.engine(), text);
    if (!point) return false;
    app.driver->tapAt(*point);
    return true;
  }
  // An empty string stands for a missing web view, so a comparison with an address fails instead
  // of crashing.
  std::string shownUrl(testing::AppFixture& app) {
    auto view = app.engine().nativeControls().find("news_web_webview");
    return view ? static_cast<platform::web::WebView&>(*view).url() : "";
  }

  testing::ContentServerFixture server{*platform::readMoment(now, app::taipei)};
};

TEST_F(NewsPages, BackWalksTheLinkedPagesBeforeLeaving) {
  testing::AppFixture app({.platform = PlatformName::android, .now = now});
  openNews(app);
  app.driver->wait(300);
  ASSERT_TRUE(tapLink(app, "第一則"));
  app.driver->wait(300);
  ASSERT_TRUE(tapLink(app, "更多"));
  app.driver->wait(300);
  EXPECT_EQ(shownUrl(app), server.url() + "/news/b.html");
  app.driver->key("back");
  app.driver->wait(300);
  EXPECT_EQ(shownUrl(app), server.url() + "/news/a.html");
  app.driver->key("back");
  app.driver->wait(300);
  // The list is requested as /news/list, without the .html of the file it is written to. It is the
  // first page of the history, so the next back leaves the scene.
  EXPECT_EQ(shownUrl(app), server.url() + "/news/list");
  EXPECT_EQ(app.driver->currentScene(), "news_web");
  app.driver->key("back");
  app.driver->wait(800);
  EXPECT_EQ(app.driver->currentScene(), "main_menu");
}

TEST_F(NewsPages, BackDuringALinkedLoadGoesBackOnceItHasLoaded) {
  testing::AppFixture app({.platform = PlatformName::android, .now = now});
  openNews(app);
  app.driver->wait(300);
  // The linked page trickles in, a byte every 20 ms: it is still loading when back is pressed,
  // and the frames wait for it while it keeps coming.
  server.server().setFault(
      "/news/a.html",
      server::Fault{.kind = server::FaultKind::drip, .milliseconds = 20, .count = 1});
  // No wait between the tap and the key, so back arrives while the article is loading. The article
  // has 84 bytes, which at 20 ms each take about 1.7 seconds and fit into the wait of 3000 below.
  ASSERT_TRUE(tapLink(app, "第一則"));
  app.driver->key("back");
  EXPECT_EQ(app.driver->currentScene(), "news_web");
  app.driver->wait(3000);
  auto view = app.engine().nativeControls().find("news_web_webview");
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(static_cast<platform::web::WebView&>(*view).isLoading());
  // Back was neither lost nor taken as leaving the scene: it was carried out after the load and
  // led from the article to the list.
  EXPECT_EQ(shownUrl(app), server.url() + "/news/list");
  EXPECT_EQ(app.driver->currentScene(), "news_web");
}

// However slowly the list arrives (the show step reloads it meanwhile), it is the first visit
// of the page's history: back from an article leads to it, not home.
TEST_F(NewsPages, ASlowListIsStillTheFirstPageOfTheHistory) {
  struct Case {
    const char* name;
    server::Fault fault;
  };
  const Case cases[] = {
      {"delayed", {.kind = server::FaultKind::delay, .milliseconds = 1500, .count = 1}},
      {"dripping", {.kind = server::FaultKind::drip, .milliseconds = 30, .count = 1}},
  };
  for (const auto& c : cases) {
    // Set before the app starts, and with a count of 1, so a single request for the list is slow
    // and a later one is answered at full speed. In the dripping case the 87 bytes of the list
    // take 87 × 30 = 2610 ms, less than the wait below.
    server.server().setFault("/news/list", c.fault);
    testing::AppFixture app({.platform = PlatformName::android, .now = now});
    openNews(app);
    app.driver->wait(3000);
    auto view = app.engine().nativeControls().find("news_web_webview");
    ASSERT_NE(view, nullptr) << c.name;
    ASSERT_EQ(shownUrl(app), server.url() + "/news/list") << c.name;
    ASSERT_TRUE(tapLink(app, "第一則")) << c.name;
    app.driver->wait(300);
    ASSERT_EQ(shownUrl(app), server.url() + "/news/a.html") << c.name;
    // The list must be an entry of its own in the history. If the article had taken its place,
    // there would be nothing to go back to and the key would lead home.
    EXPECT_TRUE(static_cast<platform::web::WebView&>(*view).canGoBack()) << c.name;
    app.driver->key("back");
    app.driver->wait(300);
    EXPECT_EQ(shownUrl(app), server.url() + "/news/list") << c.name;
    EXPECT_EQ(app.driver->currentScene(), "news_web") << c.name;
  }
}

TEST_F(NewsPages, TheBannerBackButtonGoesBackAPageOrHome) {
  testing::AppFixture app({.now = now});
  openNews(app);
  app.driver->wait(300);
  ASSERT_TRUE(tapLink(app, "第一則"));
  app.driver->wait(300);
  // The button on the banner follows the same rule as the back key: with a page behind the current
  // one it goes back a page, and on the first page it goes home.
  ASSERT_TRUE(app.driver->tap("back_button"));
  app.driver->wait(300);
  EXPECT_EQ(shownUrl(app), server.url() + "/news/list");
  ASSERT_TRUE(app.driver->tap("back_button"));
  app.driver->wait(800);
  EXPECT_EQ(app.driver->currentScene(), "main_menu");
}

TEST_F(NewsPages, OpeningTheNewsMarksItReadAndTheBadgeGoesAtTheNextAnswer) {
  testing::AppFixture app({.now = now});
  app.driver->wait(500);
  ASSERT_TRUE(app.driver->find("news_badge")->isVisible);
  openNews(app);
  EXPECT_EQ(appOf(app.engine()).preference.getNumber("local_news_version"), 7);
  app.driver->tap("back_button");
  // Coming home does not clear the badge by itself; the wait is long enough for the home screen to
  // get its next answer from the server and compare the versions again.
  app.driver->wait(4500);
  EXPECT_FALSE(app.driver->find("news_badge")->isVisible);
}

// The theme-activity page follows the activity the home screen's button names, also when the
// server publishes another activity while the app runs.
class ActivityPage : public ::testing::Test {
 protected:
  static constexpr const char* now = "2014-08-30 18:12:00";

  void SetUp() override {
    server.write("dataversion.json", R"({"activity_version": 1, "news_version": 7})");
    publish("彩虹派對", "/news/rainbow.html");
    server.write(
        "news/rainbow.html",
        R"(<html><body><h1>彩虹派對</h1><p><a href="/news/more.html">更多</a></p></body></html>)");
    server.write("news/more.html", "<html><body><h1>更多</h1></body></html>");
    server.write("news/moon.html", "<html><body><h1>月亮晚會</h1></body></html>");
    server.writePicture("activity.png", 400, 200);
    server.start();
  }
  // Overwrites the one activity the server offers, so a call while the app runs is the server
  // publishing another. The end date lies far after the fixture's clock in 2014, which keeps the
  // activity running.
  void publish(const std::string& name, const std::string& page) {
    server.write("activity.json", R"({"name": ")" + name +
                                      R"(", "image": "/pictures/activity.png", "url": ")" + page +
                                      R"(", "end_time": "2030-12-31"})");
  }
  static void openActivity(testing::AppFixture& app) {
    // Long enough for the home screen to ask again and pick up an activity published just before;
    // with a shorter wait the button could still open the old one.
    app.driver->wait(4500);
    ASSERT_TRUE(app.driver->tap("button_secret_game"));
    app.driver->wait(800);
    ASSERT_EQ(app.driver->currentScene(), "activity_web");
    app.driver->wait(300);
  }
  // Dereferences the lookup unchecked, so it may be called only while the activity page has its
  // web view, that is after openActivity().
  static platform::web::WebView& view(testing::AppFixture& app) {
    return static_cast<platform::web::WebView&>(
        *app.engine().nativeControls().find("activity_web_webview"));
  }
  static std::string title(testing::AppFixture& app) {
    return static_cast<platform::TextObject&>(*app.driver->find("banner_title")).text;
  }

  testing::ContentServerFixture server{*platform::readMoment(now, app::taipei)};
};

TEST_F(ActivityPage, ANewActivityOpensItsOwnPageWithItsOwnHistory) {
  testing::AppFixture app({.platform = PlatformName::android, .now = now});
  openActivity(app);
  EXPECT_EQ(view(app).url(), server.url() + "/news/rainbow.html");
  EXPECT_EQ(title(app), "彩虹派對");
  // Goes one page deeper first, so that the old activity has a history of two pages that could
  // wrongly be carried over to the new one.
  auto more = platform::web::linkTapPoint(app.engine(), "更多");
  ASSERT_TRUE(more);
  app.driver->tapAt(*more);
  app.driver->wait(300);
  app.driver->key("back");
  app.driver->wait(300);
  app.driver->key("back");
  app.driver->wait(800);
  ASSERT_EQ(app.driver->currentScene(), "main_menu");

  publish("月亮晚會", "/news/moon.html");
  openActivity(app);
  EXPECT_EQ(view(app).url(), server.url() + "/news/moon.html");
  EXPECT_EQ(title(app), "月亮晚會");
  EXPECT_FALSE(view(app).canGoBack()) << "the old activity's pages are not in its history";
  app.driver->key("back");
  app.driver->wait(800);
  EXPECT_EQ(app.driver->currentScene(), "main_menu");
}

// A theme activity renamed while the app runs is titled anew on the kept page: a long new name
// is read whole, clear of the back button.
TEST_F(ActivityPage, ALongNewNameStaysClearOfTheBackButton) {
  testing::AppFixture app({.now = now});
  openActivity(app);
  ASSERT_TRUE(app.driver->tap("back_button"));
  app.driver->wait(800);
  ASSERT_EQ(app.driver->currentScene(), "main_menu");

  // Fifteen characters, against four in the name the page was first opened with, so the title has
  // to be laid out again on the kept page.
  const std::string name = "月亮晚會中秋節特別企劃活動報名";
  publish(name, "/news/moon.html");
  openActivity(app);
  EXPECT_EQ(title(app), name);
  const platform::Rect shown = app.driver->find("banner_title")->contentBox();
  // The title's left edge must not lie before the right edge of the back button, and its right
  // edge must stay inside the content: the name is neither covered nor cut off at either end.
  EXPECT_GE(shown.x, app.driver->find("back_button")->contentBox().x +
                         app.driver->find("back_button")->contentBox().width);
  EXPECT_LE(shown.x + shown.width, app.engine().content().width);
}

// The home screen keeps the activity's name as the server sent it: a number is the page's
// title too, as it is the home button's.
TEST_F(ActivityPage, ANameSentAsANumberIsThePagesTitle) {
  // The name is a bare JSON number, without quotes. It replaces the published activity before the
  // app starts, so the first answer already carries it.
  server.write("activity.json", R"({"name": 2025, "image": "/pictures/activity.png",
                                    "url": "/news/rainbow.html", "end_time": "2030-12-31"})");
  testing::AppFixture app({.now = now});
  openActivity(app);
  EXPECT_EQ(title(app), "2025");
}

// The rules page, opened as the reward box and the other callers open it.
class RulesPage : public ::testing::Test {
 protected:
  // The parameters are set before gotoScene(), so they are in place when the scene is shown.
  // "back_sence" names the calling scene, which decides both where back leads and whether three
  // fingers have an effect.
  void open(testing::AppFixture& app, const std::string& from, const std::string& text) {
    auto& parameters = app.engine().scenes().parameters();
    parameters.set("back_sence", from);
    parameters.set("rules_title", std::string("活動辦法"));
    parameters.set("rules_text", text);
    appOf(app.engine()).gotoScene("rules_scene");
    app.driver->wait(800);
  }
  // Puts down two fingers near the bottom and one at the top, then keeps them there: no touch is
  // ended, so all three are still down during the wait.
  void threeFingers(testing::AppFixture& app) {
    const double bottom = app.engine().content().height - 40;
    app.driver->touch(1, platform::TouchPhase::began, {40, bottom});
    app.driver->touch(2, platform::TouchPhase::began, {600, bottom});
    app.driver->touch(3, platform::TouchPhase::began, {320, 40});
    app.driver->wait(700);
  }
  // SetUp runs before the test body builds its app, so the app starts with this address in its
  // environment. TearDown removes it again, because the environment belongs to the whole process
  // and would reach later tests.
  void SetUp() override { setenv("ZOLBI_SERVER_URL", "http://127.0.0.1:9", 1); }
  void TearDown() override { unsetenv("ZOLBI_SERVER_URL"); }
};

TEST_F(RulesPage, ThreeFingersOnTheRewardBoxsRulesOpenTheTestSwitches) {
  if (!operatorScreensBuilt()) GTEST_SKIP() << "this build leaves the operator screens out";
  testing::AppFixture app({.offline = true});
  open(app, "score_menu", "第一條");
  EXPECT_EQ(app.driver->currentScene(), "rules_scene");
  threeFingers(app);
  EXPECT_EQ(app.driver->currentScene(), "setting.test_setting");
}

TEST_F(RulesPage, ThreeFingersOnAnotherRulesPageDoNothing) {
  testing::AppFixture app({.offline = true});
  // The same page and the same touch as in the test before; only the calling scene differs, and it
  // alone keeps the test switches closed.
  open(app, "checkIn_lottery", "第一條");
  threeFingers(app);
  EXPECT_EQ(app.driver->currentScene(), "rules_scene");
  EXPECT_EQ(appOf(app.engine()).global_back_sence, "checkIn_lottery");
}

TEST_F(RulesPage, ALongTextScrollsAndEachShowingStartsAtTheTop) {
  testing::AppFixture app({.offline = true});
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "第" + std::to_string(i) + "條：每位小朋友都可以參加。\n";
  open(app, "score_menu", text);
  auto scroll = std::static_pointer_cast<platform::ScrollView>(app.driver->find("rules_scroll"));
  // The text has to be taller than the screen, or the drag below would have nothing to scroll.
  ASSERT_GT(scroll->scrollHeight(), app.engine().content().height);
  // The finger travels 600 units upwards; the check asks for more than 500, which leaves room for
  // the part of the movement used up before scrolling begins.
  app.driver->drag({320, 800}, {320, 200}, 300);
  EXPECT_GT(scroll->scrollOffset(), 500);
  ASSERT_TRUE(app.driver->tap("back_button"));
  app.driver->wait(800);
  open(app, "score_menu", text);
  // Still the object found at the first showing, which was left scrolled by more than 500, so an
  // offset of 0 means that the second showing put it back to the top.
  EXPECT_EQ(scroll->scrollOffset(), 0);
}

}  // namespace
}  // namespace app
