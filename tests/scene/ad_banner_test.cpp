// The advertising banner on both platforms, with the content server stand-in on loopback:
// offline start, an answer that comes after its screen has gone, a tapped link, the "{}"
// answer, the in-flight mark, and the picture banner. Test scenes stand in for the screens
// that call the banner, under the names that choose its analytics label.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/module/mod_adBanner_default.h"
#include "app/module/mod_adBanner_place.h"
#include "app_fixture.h"
#include "home_server_fixture.h"
#include "platform/headless/headless_host.h"
#include "platform/web/web_view.h"

namespace app {
namespace {

using platform::PlatformName;

// Asks for its page type on show and hides the banner when it leaves, as the Part's callers
// do; with `picture`, it also shows the picture banner.
class BannerCaller : public platform::Scene {
 public:
  BannerCaller(App& app, std::string pageType, bool picture)
      : app_(app), pageType_(std::move(pageType)), picture_(picture) {}
  void create() override {
    if (picture_) view().insert(mod_adBanner_default::newAdBanner(app_));
  }
  // A scene with an empty page type never touches the banner, neither here nor in willHide. That
  // makes "test_plain" a neutral place to go between two visits.
  void willShow() override {
    if (!pageType_.empty()) app_.adBanner->reload(pageType_);
  }
  // Hiding on the way out also ends the wait after a failed request, so the next scene's reload
  // can go out.
  void willHide() override {
    if (!pageType_.empty()) app_.adBanner->hide();
  }

 private:
  App& app_;
  std::string pageType_;
  bool picture_;
};

// The link is a block as high as the page, so the whole strip can be tapped. Text and link go in
// unescaped and must hold no quotes or markup.
std::string bannerPage(const std::string& text, const std::string& link) {
  return R"(<!DOCTYPE html><meta charset="utf-8"><body style="margin:0;width:640px;height:100px">)"
         R"(<a href=")" +
         link + R"(" style="display:block;height:100px;font-size:34px">)" + text + "</a></body>";
}

// The keys are the page types that the scenes pass to reload(). The empty object under "news" is a
// valid answer that means there is no banner.
constexpr const char* kAds = R"({
  "index": {"url": "/news/ad_index.html", "title": "好好喝牛奶"},
  "checkIn": {"url": "/news/ad_checkin.html", "title": "水果牛奶"},
  "news": {}
})";

class AdBanner : public ::testing::TestWithParam<PlatformName> {
 protected:
  AdBanner() : server_(1409393520) {
    server_.write("ads.json", kAds);
    server_.write("news/ad_index.html", bannerPage("好好喝牛奶", "https://milk.example/"));
    server_.write("news/ad_checkin.html", bannerPage("買牛奶", "https://shop.example/milk"));
  }

  // The server has to listen before the app is built. It is started by the first call only, so a
  // test that starts the app several times keeps one server and one address.
  void startApp(bool offline = false, bool parentalGate = false) {
    if (server_.url().empty()) server_.start();
    fixture_ = std::make_unique<testing::AppFixture>(testing::AppOptions{
        .platform = GetParam(), .offline = offline, .parentalGate = parentalGate});
    addScene("test_index", "index", false);
    addScene("checkIn_scene", "checkIn", false);
    addScene("event_checkin_tap", "news", true);
    addScene("test_plain", "", false);
    driver().wait(1000);
  }
  // The factory may run long after this call has returned, so it holds copies of the strings. The
  // App is held by reference and must outlive the scenes.
  void addScene(const std::string& name, const std::string& pageType, bool picture) {
    App& a = app();
    engine().scenes().add(name, [&a, pageType, picture] {
      return std::make_unique<BannerCaller>(a, pageType, picture);
    });
  }
  // The wait covers both the scene change and the answer to the request it causes. Tests that need
  // an answer still under way call the engine's gotoScene directly, without waiting.
  void go(const std::string& scene) {
    app().gotoScene(scene);
    driver().wait(1500);
  }
  void setOnline(bool online) { driver().host().setOnline(online); }

  // The addresses the banner shows: its web views that are on screen.
  std::vector<std::string> shown() {
    std::vector<std::string> urls;
    for (const auto& control : engine().nativeControls().all()) {
      const platform::Json state = control->describe();
      // Each visible control with this id adds its address, so comparing the list with one() also
      // fails when an old page is left on screen beside the new one.
      if (control->id == "webAdBanner" && control->visible) urls.push_back(state["url"]);
    }
    return urls;
  }
  std::vector<std::string> one(const std::string& path) { return {server_.url() + path}; }
  // The whole event list is searched for an exact match, label and title included, so a false
  // result does not depend on when the event would have come.
  bool logged(const std::string& event) {
    const auto& events = engine().analytics().events();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  // A missing key and a stored empty string both read as "".
  std::string stored(const char* key) { return app().preference.getString(key).value_or(""); }

  App& app() { return appOf(engine()); }
  platform::Engine& engine() { return fixture_->engine(); }
  platform::headless::Driver& driver() { return *fixture_->driver; }

  // Declared before fixture_, so it is destroyed after it: the server still stands while the app
  // shuts down.
  testing::ContentServerFixture server_;
  std::unique_ptr<testing::AppFixture> fixture_;
};

TEST_P(AdBanner, OfflineAtStartNothingShowsUntilAReloadWithAConnection) {
  startApp(true);
  EXPECT_TRUE(shown().empty());
  go("test_index");
  EXPECT_TRUE(shown().empty()) << "a reload without a connection brings nothing";

  setOnline(true);
  // Coming back online asks for nothing by itself in this test. The scene has to be left and
  // entered again, so that its willHide and willShow run and a new reload goes out.
  go("test_plain");
  go("test_index");
  EXPECT_EQ(shown(), one("/news/ad_index.html"));
  EXPECT_EQ(stored("banner_ad_url"), server_.url() + "/news/ad_index.html");
  EXPECT_TRUE(logged("【ZOLBI TV】【廣告】好好喝牛奶【顯示】"));
}

TEST_P(AdBanner, OfflineAtStartAnEmptyAnswerStillShowsNothing) {
  startApp(true);
  setOnline(true);
  go("event_checkin_tap");
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(stored("banner_ad_title"), "ZOLBI TV") << "\"{}\" leaves the stored banner alone";
}

TEST_P(AdBanner, TheStripLiesOnTheBottomEdgeOfTheVisibleScreen) {
  startApp();
  go("test_index");
  // The strip is 100 high on a content height of 1136, so its top is at 1036. Android places it
  // one unit lower.
  const double y = GetParam() == PlatformName::android ? 1037 : 1036;
  for (const auto& control : engine().nativeControls().all()) {
    if (control->id != "webAdBanner") continue;
    EXPECT_EQ(control->frame.x, 0);
    EXPECT_EQ(control->frame.y, y);
    EXPECT_EQ(control->frame.width, 640);
    EXPECT_EQ(control->frame.height, 100);
  }
}

TEST_P(AdBanner, AnAnswerAfterItsScreenHasGoneIsDropped) {
  startApp();
  go("test_plain");
  const std::string before = stored("banner_ad_url");
  // The screen asks and is left within the same turn: its answer can only come afterwards.
  engine().scenes().gotoScene("test_index", 0);
  engine().scenes().gotoScene("test_plain", 0);
  driver().wait(1500);
  // A late answer could leave a trace in three places, the strip, the stored address and the
  // analytics log, so all three are checked.
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(stored("banner_ad_url"), before);
  EXPECT_FALSE(logged("【ZOLBI TV】【廣告】好好喝牛奶【顯示】"));
}

// The home screen is left for the quiz before its answer has come: the quiz screen shows its
// own banner, or none for "{}", never the home screen's.
TEST_P(AdBanner, TheLeftScreensAnswerNeverLandsOnTheNextScreen) {
  const struct {
    const char* name;
    const char* ads;
    std::vector<std::string> shown;  // paths
    const char* title;               // nullptr: the stored title stays as it was
  } rows[] = {
      {"the quiz has a banner", kAds, {"/news/ad_checkin.html"}, "水果牛奶"},
      {"the quiz has none",
       R"({"index": {"url": "/news/ad_index.html", "title": "好好喝牛奶"}, "checkIn": {}})",
       {},
       nullptr},
  };
  for (const auto& row : rows) {
    server_.write("ads.json", row.ads);
    startApp();
    go("test_plain");
    // Read before either request goes out, since it is the value a "{}" answer has to leave in
    // place.
    const std::string titleBefore = stored("banner_ad_title");
    // Both requests are out at once; the home screen's, sent first, is answered first.
    engine().scenes().gotoScene("test_index", 0);
    engine().scenes().gotoScene("checkIn_scene", 0);
    driver().wait(1500);
    // The table holds only paths, because the full address depends on where the server listens.
    std::vector<std::string> expected;
    for (const std::string& path : row.shown) expected.push_back(server_.url() + path);
    EXPECT_EQ(shown(), expected) << row.name;
    EXPECT_EQ(stored("banner_ad_title"), row.title ? row.title : titleBefore) << row.name;
    // The label follows the current scene. If the home screen's answer were used after the change,
    // its title would be logged under the quiz's label, so that pairing is the one to look for.
    EXPECT_FALSE(logged("【打卡點點名】【廣告】好好喝牛奶【顯示】")) << row.name;
    // The app must be gone before the next row starts one. startApp() builds the new fixture
    // before it releases the old one, so without this reset two apps would overlap.
    fixture_.reset();
  }
}

TEST_P(AdBanner, ATappedLinkOpensTheBrowserAndTheSamePageTypeIsAskedAgain) {
  startApp();
  go("checkIn_scene");
  ASSERT_EQ(shown(), one("/news/ad_checkin.html"));
  // The server's next answer for "checkIn" names another page, so a new request shows.
  server_.write("ads.json", R"({"checkIn": {"url": "/news/ad_checkin2.html", "title": "果汁"}})");
  server_.write("news/ad_checkin2.html", bannerPage("喝果汁", "https://juice.example/"));

  // The link is found by the text on the page, "買牛奶", while the analytics event below carries the
  // title from ads.json, "水果牛奶".
  auto link = platform::web::linkTapPoint(engine(), "買牛奶");
  ASSERT_TRUE(link);
  driver().tapAt(*link);
  driver().wait(1500);

  // Comparing the whole list also shows that the browser was opened only once.
  EXPECT_EQ(engine().system().openedURLs(), std::vector<std::string>{"https://shop.example/milk"});
  EXPECT_TRUE(logged("【打卡點點名】【廣告】水果牛奶【點擊】"));
  EXPECT_EQ(shown(), one("/news/ad_checkin2.html")) << "never the link inside the strip";
  EXPECT_EQ(stored("banner_ad_title"), "果汁");
}

// The gate's panel lies over the strip while the banner swaps its page underneath: no page
// shows through it or can be tapped, and once it closes the strip shows the new page alone.
TEST_P(AdBanner, ThePagesOfTheStripStayUnderTheParentalGate) {
  startApp(false, true);
  go("checkIn_scene");
  ASSERT_EQ(shown(), one("/news/ad_checkin.html"));
  server_.write("ads.json", R"({"checkIn": {"url": "/news/ad_checkin2.html", "title": "果汁"}})");
  server_.write("news/ad_checkin2.html", bannerPage("喝果汁", "https://juice.example/"));
  // The point is kept for a second use: once the gate is open, the same spot is probed for a
  // native control that could still take a touch.
  const auto link = platform::web::linkTapPoint(engine(), "買牛奶");
  ASSERT_TRUE(link);
  driver().tapAt(*link);
  driver().wait(1500);
  ASSERT_TRUE(app().parentalGate->isOpen());
  EXPECT_EQ(engine().nativeControls().at(*link), nullptr);
  EXPECT_FALSE(platform::web::linkTapPoint(engine(), "喝果汁")) << "a link shows through";

  ASSERT_TRUE(driver().tap("gate_cancel")) << driver().error();
  driver().wait(100);
  // Cancelling drops the link, yet the tap has already made the banner ask again, so the new page
  // is in the strip although no browser was opened.
  EXPECT_TRUE(engine().system().openedURLs().empty());
  EXPECT_EQ(shown(), one("/news/ad_checkin2.html"));
}

TEST_P(AdBanner, AnEmptyAnswerLeavesTheNextScreenWithoutABanner) {
  server_.write("ads.json", R"({"index": {"url": "/news/ad_index.html", "title": "好好喝牛奶"},
                               "checkIn": {}})");
  startApp();
  go("test_index");
  // The banner must be up first, or the empty strip at the end would prove nothing about "{}".
  ASSERT_EQ(shown(), one("/news/ad_index.html"));
  go("checkIn_scene");
  EXPECT_TRUE(shown().empty());
}

TEST_P(AdBanner, AFailedRequestBlocksNewOnesUntilTheNextHide) {
  startApp();
  // The fault is set after the start, so no request made while the app starts can use it up. It
  // spoils one answer, and the server answers normally from then on.
  server_.server().setFault("/app/ad/page",
                            server::Fault{.kind = server::FaultKind::htmlError, .count = 1});
  go("test_index");
  const auto& console = engine().system().console();
  EXPECT_EQ(std::count(console.begin(), console.end(), "Network error!"), 1);
  // The scene has not been left, so hide() has not run. The server would answer this request
  // correctly, so a page in the strip could only mean that the request was let through.
  app().adBanner->reload("index");
  driver().wait(1500);
  EXPECT_NE(shown(), one("/news/ad_index.html")) << "the mark held the second request back";

  // Leaving runs hide(), which clears the mark, and the return sends a request that succeeds.
  go("test_plain");
  go("test_index");
  EXPECT_EQ(shown(), one("/news/ad_index.html"));
}

// The home screen's banner request failed (the stand-in was not up yet): the banner comes with
// the next sync that reaches the server, while the home screen stays.
TEST_P(AdBanner, TheHomeScreensFailedBannerComesWithTheNextSync) {
  server_.start();
  server_.server().setFault("/app/ad/page",
                            server::Fault{.kind = server::FaultKind::htmlError, .count = 1});
  startApp();
  ASSERT_EQ(driver().currentScene(), "main_menu");
  EXPECT_NE(shown(), one("/news/ad_index.html"));
  driver().wait(4500);
  EXPECT_EQ(shown(), one("/news/ad_index.html"));
  EXPECT_EQ(driver().currentScene(), "main_menu");
}

struct PictureTap {
  const char* name;
  bool online;
};

TEST_P(AdBanner, ThePictureBannerOpensTheSiteOrSaysThereIsNoConnection) {
  for (const PictureTap row : {PictureTap{"online", true}, PictureTap{"offline", false}}) {
    startApp(!row.online);
    // This scene asks for "news", whose answer is empty, so even online no web strip comes to lie
    // over the picture that is tapped.
    go("event_checkin_tap");
    auto picture = driver().find("defaultAdBanner");
    ASSERT_TRUE(picture) << row.name;
    const platform::Rect box = picture->contentBox();
    EXPECT_EQ(box.y, GetParam() == PlatformName::android ? 1037 : 1036) << row.name;
    EXPECT_EQ(box.height, 100) << row.name;

    ASSERT_TRUE(driver().tap("defaultAdBanner")) << row.name;
    EXPECT_TRUE(logged("【ZOLBI TV】【廣告】預設【點擊】")) << row.name;
    const auto& sounds = engine().audio().records();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const auto& r) {
      return r.action == "play" && r.sound == "assets/sounds/buttonClick.mp3";
    })) << row.name;
    const platform::Alert* alert = engine().alerts().current();
    // One tap has two outcomes. With a connection the stored address is opened and no alert
    // appears; without one the alert appears and nothing is opened.
    if (row.online) {
      EXPECT_EQ(alert, nullptr) << row.name;
      EXPECT_EQ(engine().system().openedURLs(),
                std::vector<std::string>{stored("banner_ad_open_url")});
    } else {
      // This has to be an ASSERT, because the next lines read through the pointer.
      ASSERT_NE(alert, nullptr) << row.name;
      EXPECT_EQ(alert->title, "網路無連線");
      EXPECT_EQ(alert->message, "網路無連線，無法打開連結！");
      EXPECT_EQ(alert->buttons, std::vector<std::string>{"了解"});
      EXPECT_TRUE(engine().system().openedURLs().empty());
    }
    fixture_.reset();
  }
}

// The suffix names the platform in the test's full name. GoogleTest requires such names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothPlatforms, AdBanner,
                         ::testing::Values(PlatformName::ios, PlatformName::android),
                         [](const auto& row) {
                           return row.param == PlatformName::ios ? "iOS" : "Android";
                         });

TEST(AdBannerLabel, FollowsTheCurrentScene) {
  EXPECT_EQ(mod_adBanner_place::bannerLabel("main_menu"), "【首頁】");
  EXPECT_EQ(mod_adBanner_place::bannerLabel("checkIn_scene"), "【打卡點點名】");
  EXPECT_EQ(mod_adBanner_place::bannerLabel("first_show_menu"), "【ZOLBI TV】");
}

struct Screen {
  const char* name;
  platform::Size pixels;
  PlatformName platform;
  double centreY;
};

// The strip's centre: the visible bottom (content height plus half the letterbox margin),
// rounded up, minus 50, and one unit lower on Android.
TEST(AdBannerPlace, CentresFiftyUnitsAboveTheVisibleBottom) {
  // At 640 by 1200 the margins are (1200 - 1136) / 2 = 32, so the bottom is 1168 and the centre
  // 1118. At 750 by 1334 the scale is 750/640, the visible height about 1138.3 and the bottom
  // about 1137.2, which rounds up to 1138 and gives 1088. The tablet's margins are at the sides,
  // so it matches the short phone.
  const Screen screens[] = {
      {"tall phone, no margin", {640, 1136}, PlatformName::ios, 1086},
      {"tall phone on Android", {640, 1136}, PlatformName::android, 1087},
      {"short phone", {640, 960}, PlatformName::ios, 910},
      {"tablet", {768, 1024}, PlatformName::ios, 910},
      {"letterboxed top and bottom", {640, 1200}, PlatformName::ios, 1118},
      {"a margin that is no whole unit", {750, 1334}, PlatformName::ios, 1088},
  };
  for (const Screen& s : screens) {
    // The engine uses this host, so the host is declared first and destroyed last. Each row gets a
    // fresh pair.
    platform::headless::HeadlessHost host(0);
    platform::Engine engine(
        host, platform::EngineConfig{.platform = s.platform, .screenPixels = s.pixels});
    const platform::Rect strip = mod_adBanner_place::bannerFrame(engine);
    EXPECT_EQ(strip.center().y, s.centreY) << s.name;
    EXPECT_EQ(strip.center().x, 320) << s.name;
    EXPECT_EQ(strip.width, 640) << s.name;
    EXPECT_EQ(strip.height, 100) << s.name;
  }
}

}  // namespace
}  // namespace app
