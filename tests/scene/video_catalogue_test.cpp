// The video catalogue against the content server stand-in on loopback: the grid, the answers
// of each kind, the going-deeper flag, the level-3 tap on both platforms, the tap-or-drag rule,
// late answers and thumbnails, and the video page.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/module/mod_adBanner_place.h"
#include "app/taipei_clock.h"
#include "app/thumbnail_budget.h"
#include "app_fixture.h"
#include "home_server_fixture.h"
#include "platform/core/scroll_view.h"
#include "platform/headless/headless_host.h"
#include "platform/web/web_view.h"

namespace app {
namespace {

using platform::PlatformName;

// Level 1 has three entries; entry 1 has two level-2 entries, entry 2 one; level-2 entry 12
// has three videos.
constexpr const char* kVideos = R"({
  "first": [
    {"id": "1", "name": "唱歌", "image": "/pictures/t.png"},
    {"id": 2, "name": "故事", "image": "/pictures/t.png"},
    {"id": "3", "name": "美勞", "image": "/pictures/missing.png"}
  ],
  "second": {
    "1": [
      {"id": "12", "name": "跳舞", "image": "/pictures/t.png"},
      {"id": "13", "name": "兒歌", "image": "/pictures/t.png"}
    ],
    "2": [{"id": "21", "name": "晚安", "image": "/pictures/t.png"}]
  },
  "third": {
    "12": [
      {"name": "第一集", "image": "/pictures/t.png", "url": "/v12_1.html"},
      {"name": "第二集", "image": "/pictures/t.png", "url": "/v12_2.html"},
      {"name": "第三集", "image": "/pictures/t.png", "url": "/v12_3.html"}
    ]
  }
})";

// Serves a small catalogue and walks an app through it. The app is a local of the test body, so it
// is destroyed before the server, which is a member of the fixture. Tests change the server's
// files or set faults either before launch(), to shape the first answers, or in the middle of a
// walk, to see which steps ask the server again.
class VideoCatalogue : public ::testing::Test {
 protected:
  // One moment in Taipei time for both sides: launch() passes it to the app and the server member
  // is built from it, so their clocks agree.
  static constexpr const char* now = "2014-08-30 18:12:00";

  void SetUp() override {
    server.write("videos.json", kVideos);
    // Pages and pictures that kVideos names but that are not written here, such as missing.png,
    // cannot be delivered; item 3 of level 1 relies on that.
    server.writePicture("t.png", 520, 260);
    server.write("v12_1.html", "<html><body><h1>第一集</h1></body></html>");
    server.start();
  }

  std::unique_ptr<testing::AppFixture> launch(PlatformName platform = PlatformName::ios,
                                              platform::Size screen = {640, 1136}) {
    auto app = std::make_unique<testing::AppFixture>(
        testing::AppOptions{.platform = platform, .now = now, .screen = screen});
    app->driver->wait(500);
    return app;
  }
  // Taps `id` and lets the cross-fade and the answers come. On a busy machine a transfer can
  // stall long enough for virtual time to move on without it, so this waits (in virtual time,
  // within the thumbnails' time-out) until nothing is in flight.
  static void tapAndSettle(testing::AppFixture& app, const std::string& id) {
    // A fatal assertion ends this helper and not the calling test, which goes on; the scene checks
    // after the calls show where the walk really stands.
    ASSERT_TRUE(app.driver->tap(id)) << app.driver->error();
    app.driver->wait(900);
    // The extra wait is bounded at 20 steps of 100, so a stalled transfer holds the helper for 900
    // + 2000 = 2900 of virtual time at the most and then hands back with the transfer still open.
    for (int waited = 0; app.engine().network().inFlight() > 0 && waited < 2000; waited += 100) {
      app.driver->wait(100);
    }
  }
  // From the home screen down to level 3 under level-2 entry 12.
  static void downToLevel3(testing::AppFixture& app) {
    // Ids on screen count places in the grid, not the server's ids: the first "item1" is the
    // level-1 entry 1 (唱歌), the second is the level-2 entry with id 12 (跳舞).
    tapAndSettle(app, "button_show");
    tapAndSettle(app, "item1");
    tapAndSettle(app, "item1");
    ASSERT_EQ(app.driver->currentScene(), "third_show_menu");
  }
  // Looks the scene up by name, so it does not check that the scene is the one on screen. The
  // result is empty both when there is no such scene and when the item has no label; tests that
  // dereference it directly count on the label being there.
  static std::optional<std::string> labelText(testing::AppFixture& app, const std::string& scene,
                                              int item) {
    platform::Scene* shown = app.engine().scenes().find(scene);
    if (shown == nullptr) return std::nullopt;
    auto found = shown->view().findById("item" + std::to_string(item) + "_label");
    if (!found) return std::nullopt;
    return std::static_pointer_cast<platform::TextObject>(found)->text;
  }
  // The button and the label are separate objects: while a thumbnail is still on its way, an item
  // can have its name on screen and no button yet.
  static bool hasButton(testing::AppFixture& app, const std::string& scene, int item) {
    platform::Scene* shown = app.engine().scenes().find(scene);
    return shown != nullptr && shown->view().findById("item" + std::to_string(item)) != nullptr;
  }
  static const platform::Alert* alert(testing::AppFixture& app) {
    return app.engine().alerts().current();
  }
  // Level 1 lists eight items: four rows, longer than a screen.
  void writeEightItems() {
    std::string many = R"({"first": [)";
    for (int i = 1; i <= 8; ++i) {
      // The comma goes in front of every item but the first, and the closing "]}" is added at the
      // write, so the text is valid JSON for whatever number of items.
      many += std::string(i > 1 ? "," : "") + R"({"id":")" + std::to_string(i) + R"(","name":"第)" +
              std::to_string(i) + R"(項","image":"/pictures/t.png"})";
    }
    server.write("videos.json", many + "]}");
  }
  void fault(const std::string& path, server::Fault fault) {
    server.server().setFault(path, fault);
  }

  testing::ContentServerFixture server{*platform::readMoment(now, app::taipei)};
};

// The grid has two columns, at x 170 and 470, and rows 352 apart. Item 3 therefore opens the
// second row at y 170 + 352 = 522, with its name 152 further down at 674.
TEST_F(VideoCatalogue, ThreeItemsStandInTwoRowsWithTheirNamesBelow) {
  auto app = launch();
  tapAndSettle(*app, "button_show");
  ASSERT_EQ(app->driver->currentScene(), "first_show_menu");
  EXPECT_FALSE(app->engine().activityIndicatorOn());
  struct Cell {
    int item;
    double x;
    double y;
  };
  for (const Cell& c : {Cell{1, 170, 170}, Cell{2, 470, 170}, Cell{3, 170, 522}}) {
    auto button = app->driver->find("item" + std::to_string(c.item));
    auto name = app->driver->find("item" + std::to_string(c.item) + "_label");
    // A fatal check, because the lines below dereference both objects.
    ASSERT_TRUE(button && name) << c.item;
    EXPECT_EQ(button->x, c.x) << c.item;
    EXPECT_EQ(button->y, c.y) << c.item;
    EXPECT_EQ(name->x, c.x) << c.item;
    EXPECT_EQ(name->y, c.y + 152) << c.item;
  }
  // Item 3's picture is missing on the server: it has the built-in thumbnail.
  auto third = std::static_pointer_cast<platform::SpriteObject>(app->driver->find("item3"));
  EXPECT_EQ(third->sheet->path, "assets/tvshow_default.png");
  auto first = std::static_pointer_cast<platform::SpriteObject>(app->driver->find("item1"));
  // Item 1's picture did arrive, so its sheet is the downloaded file and not the built-in one.
  EXPECT_EQ(first->sheet->path, "video_first_1.png");
}

// Level 2's answer, of every kind the server may give.
TEST_F(VideoCatalogue, EachKindOfAnswerOnLevel2) {
  using server::FaultKind;
  struct Case {
    const char* name;
    server::Fault fault;
    const char* message;  // the alert's, or none
  };
  // Only the exact text "[]" brings the message that there is no content. The same empty list with
  // a space in it is read as a list without items and shows an empty level with no alert.
  // Everything that is not a complete JSON array, even with status 200, counts as a network
  // failure.
  const Case cases[] = {
      {"exactly []", {.kind = FaultKind::text, .text = "[]"}, "ZOLBI TV 暫無內容！"},
      {"[ ] is an empty list", {.kind = FaultKind::text, .text = "[ ]"}, nullptr},
      {"no answer", {.kind = FaultKind::brokenOff}, "網路不太順暢喔！等一下再試喔！"},
      {"an HTML page with status 200",
       {.kind = FaultKind::htmlError, .status = 200},
       "網路不太順暢喔！等一下再試喔！"},
      {"an object",
       {.kind = FaultKind::text, .text = R"({"id":"12"})"},
       "網路不太順暢喔！等一下再試喔！"},
      {"a truncated array", {.kind = FaultKind::malformedJson}, "網路不太順暢喔！等一下再試喔！"},
  };
  for (const Case& c : cases) {
    // The fault is replaced before each launch, and each case gets a new app, so no alert or kept
    // scene is carried over from the case before.
    fault("/app/video/second/list", c.fault);
    auto app = launch();
    tapAndSettle(*app, "button_show");
    tapAndSettle(*app, "item1");
    EXPECT_EQ(app->driver->currentScene(), "second_show_menu") << c.name;
    EXPECT_FALSE(app->engine().activityIndicatorOn()) << c.name;
    EXPECT_FALSE(labelText(*app, "second_show_menu", 1)) << c.name;
    // With no alert there is no button to press and the app stays on the empty level, so the way
    // back is checked for the other cases alone.
    if (c.message == nullptr) {
      EXPECT_EQ(alert(*app), nullptr) << c.name;
      continue;
    }
    ASSERT_NE(alert(*app), nullptr) << c.name;
    EXPECT_EQ(alert(*app)->title, "喔喔！") << c.name;
    EXPECT_EQ(alert(*app)->message, c.message) << c.name;
    // Closing the alert leaves the level that could not be filled; the wait lets the change to the
    // level above finish.
    ASSERT_TRUE(app->driver->pressAlert("了解！")) << c.name;
    app->driver->wait(800);
    EXPECT_EQ(app->driver->currentScene(), "first_show_menu") << c.name;
  }
}

TEST_F(VideoCatalogue, AFailedFirstLevelLeadsHome) {
  // The same answer that sends level 2 back to level 1 is given here to the first level, which has
  // no list above it, so the alert leads to the home scene.
  fault("/app/video/first/list", {.kind = server::FaultKind::text, .text = "[]"});
  auto app = launch();
  tapAndSettle(*app, "button_show");
  ASSERT_NE(alert(*app), nullptr);
  EXPECT_EQ(alert(*app)->message, "ZOLBI TV 暫無內容！");
  app->driver->pressAlert("了解！");
  app->driver->wait(800);
  EXPECT_EQ(app->driver->currentScene(), "main_menu");
}

TEST_F(VideoCatalogue, ThirdLevelThumbnailsAreNamedByTheParentAndThePosition) {
  auto app = launch();
  downToLevel3(*app);
  const std::filesystem::path temporary = app->documents().parent_path() / "temporary";
  // The names join the parent's id and the place in the list: parent 12 and place 1 give 121.
  // Videos carry no id of their own in the served list.
  for (const char* file : {"video_third_121.png", "video_third_122.png", "video_third_123.png"}) {
    EXPECT_TRUE(std::filesystem::exists(temporary / file)) << file;
  }
  EXPECT_EQ(*labelText(*app, "third_show_menu", 3), "第三集");
  // The title kept for level 3 is the name of the level-2 entry that was tapped, not that of a
  // video.
  EXPECT_EQ(appOf(app->engine()).preference.getString("third_title"), "跳舞");
}

// An item the app cannot use leaves no gap in the grid, and the pictures after it keep the
// names of their places in the server's list.
TEST_F(VideoCatalogue, ASkippedItemLeavesNoGapAndLaterPicturesKeepTheirNames) {
  std::string videos = kVideos;
  const std::string second =
      R"({"name": "第二集", "image": "/pictures/t.png", "url": "/v12_2.html"})";
  // Takes the url away from the second video, which makes it unusable. The searched text must
  // match kVideos to the character: otherwise find() returns npos and replace() throws
  // out_of_range.
  videos.replace(videos.find(second), second.size(),
                 R"({"name": "第二集", "image": "/pictures/t.png"})");
  server.write("videos.json", videos);
  auto app = launch();
  downToLevel3(*app);
  // The third video moves up to place 2, in the right-hand column, and nothing is left at place 3.
  // Its picture is still called 123, for parent 12 and place 3 in the server's list, so the place
  // on screen and the number in the file name differ from here on.
  EXPECT_EQ(*labelText(*app, "third_show_menu", 2), "第三集");
  EXPECT_EQ(app->driver->find("item2")->x, 470);
  EXPECT_FALSE(labelText(*app, "third_show_menu", 3));
  auto moved = std::static_pointer_cast<platform::SpriteObject>(app->driver->find("item2"));
  EXPECT_EQ(moved->sheet->path, "video_third_123.png");
}

TEST_F(VideoCatalogue, ALevel3TapByPlatformAndConnection) {
  struct Case {
    const char* name;
    PlatformName platform;
    bool online;
    const char* scene;  // where the tap leads
    bool logged;
    bool browser;
  };
  // On iOS the tap opens the app's own video page; on Android it hands the address to the system's
  // browser and the scene stays. Without a connection neither happens, the tap is not logged, and
  // an alert names the video instead.
  const Case cases[] = {
      {"iOS", PlatformName::ios, true, "play_show", true, false},
      {"Android", PlatformName::android, true, "third_show_menu", true, true},
      {"offline", PlatformName::ios, false, "third_show_menu", false, false},
  };
  // The event is put together from the names tapped on the way: the level-1 entry, the level-2
  // entry, then the video.
  const std::string event = "【ZOLBI TV】【唱歌】【跳舞】第一集【點擊】";
  for (const Case& c : cases) {
    auto app = launch(c.platform);
    downToLevel3(*app);
    // The connection is cut only after level 3 is filled, since the lists on the way down have to
    // come from the server.
    app->driver->host().setOnline(c.online);
    tapAndSettle(*app, "item1");
    EXPECT_EQ(app->driver->currentScene(), c.scene) << c.name;
    const auto& events = app->engine().analytics().events();
    EXPECT_EQ(std::find(events.begin(), events.end(), event) != events.end(), c.logged) << c.name;
    const auto& opened = app->engine().system().openedURLs();
    // The test for an empty list comes first because back() on an empty vector is undefined. The
    // expected address is the server's own with the relative url of the catalogue behind it.
    EXPECT_EQ(!opened.empty() && opened.back() == server.url() + "/v12_1.html", c.browser)
        << c.name;
    if (!c.online) {
      ASSERT_NE(alert(*app), nullptr) << c.name;
      EXPECT_EQ(alert(*app)->title, "網路無連線");
      EXPECT_EQ(alert(*app)->message, "網路無連線，無法進入第一集");
    }
  }
}

TEST_F(VideoCatalogue, BackFromLevel3KeepsLevel2WhileAnotherEntryAsksAgain) {
  auto app = launch();
  downToLevel3(*app);
  // Any new level-2 request from here on fails with the alert.
  fault("/app/video/second/list", {.kind = server::FaultKind::htmlError});
  // Level 2 comes back with its names although a new request for it would now fail, so the kept
  // list was shown and the server was not asked.
  tapAndSettle(*app, "back_button");
  EXPECT_EQ(app->driver->currentScene(), "second_show_menu");
  EXPECT_EQ(alert(*app), nullptr);
  EXPECT_EQ(*labelText(*app, "second_show_menu", 2), "兒歌");
  tapAndSettle(*app, "back_button");
  EXPECT_EQ(app->driver->currentScene(), "first_show_menu");
  // Another level-1 entry cannot use the list kept for entry 1, so this tap sends a request and
  // runs into the fault set above.
  tapAndSettle(*app, "item2");
  ASSERT_NE(alert(*app), nullptr);
  EXPECT_EQ(alert(*app)->message, "網路不太順暢喔！等一下再試喔！");
}

TEST_F(VideoCatalogue, OnceScenesAreDiscardedWhenLeftEveryEntryAsksAgain) {
  auto app = launch();
  // Set before the walk down, so that level 2 is already thrown away when level 3 opens. Going
  // back then builds it anew, which sends a request, meets the fault and shows the alert.
  app->engine().scenes().setDiscardWhenLeft(true);
  downToLevel3(*app);
  fault("/app/video/second/list", {.kind = server::FaultKind::htmlError});
  tapAndSettle(*app, "back_button");
  EXPECT_EQ(app->driver->currentScene(), "second_show_menu");
  ASSERT_NE(alert(*app), nullptr);
  EXPECT_EQ(alert(*app)->message, "網路不太順暢喔！等一下再試喔！");
}

TEST_F(VideoCatalogue, APressMovedSixUnitsScrollsTheListAndFiveUnitsTaps) {
  writeEightItems();
  struct Case {
    double moved;
    const char* scene;
    double scrolled;
  };
  // The first move only decides between tap and scroll: after 6 units the list takes over, and the
  // further 50 give an offset of exactly 50, not 56. After 5 units there is no second move, the
  // offset stays 0 and the release opens the item.
  for (const Case& c : {Case{6, "first_show_menu", 50}, Case{5, "second_show_menu", 0}}) {
    auto app = launch();
    tapAndSettle(*app, "button_show");
    auto scroll = std::static_pointer_cast<platform::ScrollView>(app->driver->find("show_scroll"));
    const platform::Point start = app->driver->find("item1")->contentBox().center();
    app->driver->touch(1, platform::TouchPhase::began, start);
    app->driver->touch(1, platform::TouchPhase::moved, {start.x, start.y - c.moved});
    if (c.scrolled > 0) {
      app->driver->touch(1, platform::TouchPhase::moved, {start.x, start.y - c.moved - 50});
    }
    // Read while the finger is still down, so that nothing the release sets off, such as further
    // scrolling or a change of scene, can alter the number.
    const double offset = scroll->scrollOffset();
    app->driver->touch(1, platform::TouchPhase::ended, {start.x, start.y - c.moved - c.scrolled});
    app->driver->wait(900);
    EXPECT_EQ(app->driver->currentScene(), c.scene) << c.moved;
    EXPECT_EQ(offset, c.scrolled) << c.moved;
  }
}

// Scrolled to its end, a long list's last names stand clear above the advertising banner, on
// every screen shape and both platforms.
TEST_F(VideoCatalogue, TheLastRowsNamesStandAboveTheBanner) {
  writeEightItems();
  struct Shape {
    PlatformName platform;
    platform::Size screen;
  };
  for (const Shape& shape :
       {Shape{PlatformName::ios, {640, 1136}}, Shape{PlatformName::android, {640, 960}},
        Shape{PlatformName::ios, {768, 1024}}}) {
    auto app = launch(shape.platform, shape.screen);
    tapAndSettle(*app, "button_show");
    auto scroll = std::static_pointer_cast<platform::ScrollView>(app->driver->find("show_scroll"));
    ASSERT_TRUE(scroll);
    // Far beyond the end on purpose: clamped() turns it into the last offset the list allows,
    // whatever the screen's height.
    scroll->scrollTo(scroll->clamped(1e6));
    app->driver->frame();
    const platform::Rect banner = mod_adBanner_place::bannerFrame(app->engine());
    // Eight items in two columns make four rows, so items 7 and 8 are the last row.
    for (const char* name : {"item7_label", "item8_label"}) {
      const platform::Rect box = app->driver->find(name)->contentBox();
      // y grows downwards: the lower edge of the name plus a gap of 20 must not pass the banner's
      // upper edge.
      EXPECT_LE(box.y + box.height + 20, banner.y)
          << name << " on " << shape.screen.width << "x" << shape.screen.height;
    }
  }
}

// A thumbnail acts on a press the system cancels as on one that ends.
// A list of 10,000 items asks only for the thumbnails of the rows near the screen, at most
// four at once, and keeps the objects of a few screens; scrolled to its end and back it has
// asked for no row it never came near.
TEST_F(VideoCatalogue, AHugeListAsksOnlyForTheThumbnailsNearTheScreen) {
  constexpr int kItems = 10000;
  std::string many = R"({"first": [)";
  for (int i = 1; i <= kItems; ++i) {
    many += std::string(i > 1 ? "," : "") + R"({"id":")" + std::to_string(i) + R"(","name":"第)" +
            std::to_string(i) + R"(項","image":"/pictures/t.png"})";
  }
  server.write("videos.json", many + "]}");
  const std::string picture = "/pictures/t.png";
  // A stalled picture holds its transfer: the requests it takes are those in flight at once.
  constexpr int kLots = 1000000;
  fault(picture, {.kind = server::FaultKind::stall, .count = kLots});
  // The server lowers the fault's count by one for each request it takes, so the requests are the
  // difference from kLots: with 999,996 left, four were taken. If the entry is gone, the whole
  // count has been used up.
  auto requests = [&] {
    const auto faults = server.server().faults();
    const auto found = faults.find(picture);
    return kLots - (found == faults.end() ? 0 : found->second.count);
  };
  auto app = launch();
  // Tapped directly, without tapAndSettle(), whose loop waits for transfers to end; here they are
  // stalled on purpose.
  ASSERT_TRUE(app->driver->tap("button_show"));
  app->driver->wait(1500);
  ASSERT_EQ(app->driver->currentScene(), "first_show_menu");
  EXPECT_EQ(requests(), 4) << "the transfers in flight at once";
  // Counted from now on without holding them: every picture arrives.
  fault(picture, {.kind = server::FaultKind::delay, .milliseconds = 0, .count = kLots});
  // Setting the new fault put the count back to kLots, so the four requests taken under the stall
  // are added by hand.
  auto asked = [&] { return 4 + requests(); };
  // The four stalled transfers hold their places until they time out; the wait goes past that so
  // the pictures queued behind them can be fetched.
  app->driver->wait(server_link::ServerLink::kThumbnailTimeout + 2000);
  auto scroll = std::static_pointer_cast<platform::ScrollView>(app->driver->find("show_scroll"));
  auto objects = [&] { return scroll->content().children().size(); };
  const auto near = [&](int item) { return app->driver->find("item" + std::to_string(item)); };
  // Item 12 is in row 6, at y 170 + 5 × 352 = 1930, less than two screens of 1136 down. Item 40 is
  // in row 20, at 170 + 19 × 352 = 6858, and must have neither button nor name yet.
  EXPECT_TRUE(near(1) && near(12)) << "the rows on screen and a screen below";
  EXPECT_FALSE(near(40) || app->driver->find("item40_label"));
  const int askedAtTop = asked();
  EXPECT_LE(askedAtTop, 20);
  // A jump, not a drag: the rows between the top and the end never come near the screen, which is
  // why no picture for item 5000 may turn up in the files below.
  scroll->scrollTo(scroll->scrollHeight());
  app->driver->wait(3000);
  EXPECT_TRUE(near(kItems) && app->driver->find("item10000_label"));
  EXPECT_FALSE(near(1) || app->driver->find("item1_label"));
  // Only the requests made since the top count here, so the end of the list is held to the same
  // limit as its start.
  EXPECT_LE(asked() - askedAtTop, 20);
  scroll->scrollTo(0);
  app->driver->wait(3000);
  EXPECT_TRUE(near(1) && near(2));
  // With a button and a name per item, 80 objects are 40 items, while the whole list would need
  // 20,000.
  EXPECT_LE(objects(), 80u) << "the objects of a few screens";
  std::uint64_t bytes = 0;
  for (const auto& [name, stamp] :
       app->engine().files().list(platform::Folder::Temporary, "video_")) {
    bytes += stamp.size;
    EXPECT_FALSE(name == "video_first_5000.png") << "a row it never came near";
  }
  EXPECT_LE(bytes, kThumbnailBudget);
}

// The cancel comes at the very point of the press, so the movement is 0 and the press has not
// turned into a scroll.
TEST_F(VideoCatalogue, APressCancelledByTheSystemOpensTheItem) {
  auto app = launch();
  tapAndSettle(*app, "button_show");
  const platform::Point at = app->driver->find("item1")->contentBox().center();
  app->driver->touch(1, platform::TouchPhase::began, at);
  app->driver->touch(1, platform::TouchPhase::cancelled, at);
  app->driver->wait(900);
  EXPECT_EQ(app->driver->currentScene(), "second_show_menu");
}

TEST_F(VideoCatalogue, AListThatComesAfterItsLevelWasLeftIsIgnored) {
  fault("/app/video/first/list", {.kind = server::FaultKind::stall});
  auto app = launch();
  tapAndSettle(*app, "button_show");
  // tapAndSettle() has given up waiting by now and the request is still open, so the indicator
  // must still be on; leaving the level has to turn it off without an answer.
  EXPECT_TRUE(app->engine().activityIndicatorOn());
  tapAndSettle(*app, "back_button");
  EXPECT_EQ(app->driver->currentScene(), "main_menu");
  EXPECT_FALSE(app->engine().activityIndicatorOn());
  // The request runs into its time-out long after the level was left.
  app->driver->wait(20000);
  // On a level still being shown a failed list brings up an alert; here nobody is left on the
  // level to read it.
  EXPECT_EQ(alert(*app), nullptr);
  EXPECT_EQ(app->driver->currentScene(), "main_menu");
}

TEST_F(VideoCatalogue, AThumbnailThatComesAfterItsLevelWasLeftAddsNoButton) {
  fault("/pictures/missing.png", {.kind = server::FaultKind::stall});
  auto app = launch();
  tapAndSettle(*app, "button_show");
  // The stall holds back the fallback too: the built-in thumbnail comes only after a download has
  // failed, so item 3 has no button yet.
  EXPECT_FALSE(hasButton(*app, "first_show_menu", 3));
  tapAndSettle(*app, "item1");
  app->driver->wait(5000);  // item 3's download times out meanwhile
  tapAndSettle(*app, "back_button");
  EXPECT_EQ(app->driver->currentScene(), "first_show_menu");
  EXPECT_EQ(*labelText(*app, "first_show_menu", 3), "美勞");
  // The time-out passed while level 2 was on screen, so not even the built-in thumbnail was added.
  // The name is there from the first showing, and item 2 shows that the finished buttons were
  // kept.
  EXPECT_FALSE(hasButton(*app, "first_show_menu", 3));
  EXPECT_TRUE(hasButton(*app, "first_show_menu", 2));
}

TEST_F(VideoCatalogue, TheVideoPageShowsTheVideoAndBackKeepsLevel3) {
  auto app = launch();
  downToLevel3(*app);
  tapAndSettle(*app, "item1");
  ASSERT_EQ(app->driver->currentScene(), "play_show");
  EXPECT_EQ(appOf(app->engine()).global_back_sence, "third_show_menu");
  auto control = app->engine().nativeControls().find("play_show_webview");
  ASSERT_NE(control, nullptr);
  // The cast is unchecked and relies on the control with this id being a web view.
  auto& page = static_cast<platform::web::WebView&>(*control);
  EXPECT_TRUE(page.visible);
  EXPECT_EQ(page.url(), server.url() + "/v12_1.html");
  auto title = std::static_pointer_cast<platform::TextObject>(app->driver->find("banner_title"));
  EXPECT_EQ(title->text, "第一集");
  // From here a new request for level 3 would end in an alert. Coming back without one, and with
  // item 1 still in place, shows that the kept level was used.
  fault("/app/video/third/list", {.kind = server::FaultKind::htmlError});
  tapAndSettle(*app, "back_button");
  EXPECT_EQ(app->driver->currentScene(), "third_show_menu");
  EXPECT_EQ(app->engine().nativeControls().find("play_show_webview"), nullptr);
  EXPECT_EQ(alert(*app), nullptr);
  EXPECT_TRUE(hasButton(*app, "third_show_menu", 1));
}

// The web banner shows the "video" page on levels 1 and 2 and is off on level 3; the tune
// paused by opening a level-1 entry plays again once level 2 is on screen.
TEST_F(VideoCatalogue, TheBannerAndTheTuneAlongTheWayDownAndBack) {
  server.write("ads.json", R"({"index": {"url": "/ad_index.html", "title": "牛奶"},
                               "video": {"url": "/ad_video.html", "title": "書店"}})");
  server.write("ad_index.html", "<html><body>牛奶</body></html>");
  server.write("ad_video.html", "<html><body>書店</body></html>");
  auto app = launch(PlatformName::android);
  // Collects the address of every visible banner, so comparing with a list of one also fails when
  // a second banner is left standing, and an empty list means that none is shown.
  auto banners = [&] {
    std::vector<std::string> urls;
    for (const auto& control : app->engine().nativeControls().all()) {
      if (control->id == "webAdBanner" && control->visible)
        urls.push_back(control->describe()["url"]);
    }
    return urls;
  };
  // Goes through all records and keeps the last action for the tune; the result is empty if the
  // tune has no record.
  auto lastTuneAction = [&] {
    std::string last;
    for (const auto& record : app->engine().audio().records()) {
      if (record.sound.ends_with("app_background.mp3")) last = record.action;
    }
    return last;
  };
  const std::vector<std::string> video{server.url() + "/ad_video.html"};
  const std::vector<std::string> none;
  struct Step {
    const char* press;  // an id to tap, or "back" for the back key
    const char* scene;
    // A reference, not a copy: the vectors named in the steps must stay alive as long as the table
    // does.
    const std::vector<std::string>& banner;
  };
  const std::vector<std::string> index{server.url() + "/ad_index.html"};
  const Step steps[] = {
      {"button_show", "first_show_menu", video}, {"item1", "second_show_menu", video},
      {"item1", "third_show_menu", none},        {"back", "second_show_menu", video},
      {"back", "first_show_menu", video},        {"back", "main_menu", index},
  };
  for (const Step& step : steps) {
    if (std::string(step.press) == "back") {
      app->driver->key("back");
      app->driver->wait(900);
    } else {
      ASSERT_TRUE(app->driver->tap(step.press));
      if (std::string(step.scene) == "second_show_menu") {
        // Checked straight after the tap and before any wait, because the tune is already playing
        // again once level 2 is on screen.
        EXPECT_EQ(lastTuneAction(), "pause");
      }
      app->driver->wait(900);
    }
    EXPECT_EQ(app->driver->currentScene(), step.scene) << step.press;
    EXPECT_EQ(banners(), step.banner) << step.scene;
    EXPECT_NE(lastTuneAction(), "pause") << step.scene;
  }
}

}  // namespace
}  // namespace app
