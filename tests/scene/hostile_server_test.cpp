// Every path the app fetches, against the content server stand-in armed with each fault kind it
// has: the screen that fetches the path shows what it owes a fetch that fails (its alert, its
// fallback or its silence) or one that is only slow, within a bounded virtual time; and
// whatever the fault, the app runs on, writes nothing outside its own folders, keeps every
// stored value the fault should leave alone, and keeps an old picture over a failed download.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/taipei_clock.h"
#include "camera_fixture.h"
#include "home_server_fixture.h"
#include "hostile_server_fixture.h"
#include "hostile_server_rows.h"
#include "platform/core/button.h"
#include "platform/core/scroll_view.h"
#include "platform/net/png_check.h"
#include "platform/web/web_view.h"
#include "server/fault_board.h"

namespace app {
namespace {

using server::FaultKind;
using namespace testing::hostile;

constexpr platform::Millis kCrossFade = 700;

using Param = std::tuple<Route, FaultRow>;

class HostileServer : public ::testing::TestWithParam<Param> {
 protected:
  static constexpr const char* now = "2014-09-03 10:00:00";

  void SetUp() override {
    server_.start();
    testing::writePhoto(camera_.folder() / "photo.png", 400, 300);
    app_ = std::make_unique<testing::AppFixture>(options());
    // Two rounds of the home screen's syncs, the activity picture and the banner: the store
    // and the temporary folder as an earlier visit left them.
    d().wait(5000);
    ASSERT_TRUE(checkInOn(d()) && activityShown(d())) << "the sample content did not arrive";
    before_ = store().getAllValues();
    picturesBefore_ = testing::folderContents(temporary());
  }

  testing::AppOptions options() const {
    return {.asDevice = true, .now = now, .camera = camera_.folder()};
  }

  const Route& route() const { return std::get<0>(GetParam()); }
  const FaultRow& faultRow() const { return std::get<1>(GetParam()); }
  Screen screen() const { return route().screen; }
  Outcome outcome() const { return expected(route(), faultRow().fault); }

  platform::headless::Driver& d() { return *app_->driver; }
  platform::Engine& engine() { return app_->engine(); }
  Preference& store() { return appOf(engine()).preference; }
  std::filesystem::path temporary() const { return app_->documents().parent_path() / "temporary"; }

  void arm() { server_.server().setFault(route().path, faultRow().fault); }
  void clearFault() { server_.server().clearFault(route().path); }

  // Virtual time within which the outcome must show: the journey's longest time-out and a
  // little more.
  platform::Millis outcomeWithin() const { return route().timeout + 1500; }
  // Runs virtual time on until `reached` holds or the outcome's bound is up.
  bool waitUntil(const std::function<bool()>& reached) {
    for (platform::Millis waited = 0; waited < outcomeWithin(); waited += 100) {
      if (reached()) return true;
      d().wait(100);
    }
    return reached();
  }
  // The object `id` of the current scene (a scene left behind keeps its own).
  platform::DisplayPtr onScreen(const std::string& id) {
    platform::Scene* scene = engine().scenes().find(d().currentScene());
    return scene ? scene->view().findById(id) : nullptr;
  }
  // Taps `id` once it has come and the cross-fade that brought it is over.
  void tap(const std::string& id) {
    ASSERT_TRUE(waitUntil([&] { return onScreen(id) != nullptr; })) << id << " never came";
    d().wait(kCrossFade);
    ASSERT_TRUE(d().tap(id)) << d().error();
  }
  const platform::Alert* alert() { return engine().alerts().current(); }
  bool alertShows(const std::string& title, const std::string& message) {
    return alert() && alert()->title == title && alert()->message == message;
  }
  long consoleCount(const std::string& line) {
    const auto& console = engine().system().console();
    return std::count(console.begin(), console.end(), line);
  }
  std::string console() {
    std::string lines;
    for (const std::string& line : engine().system().console()) lines += line + "\n";
    return lines;
  }
  std::string thumbnailOf(const std::string& id) {
    auto button = std::dynamic_pointer_cast<platform::SpriteObject>(onScreen(id));
    return button && button->sheet ? button->sheet->path : "";
  }

  bool pageShown(const std::string& path);
  void openVideoLevel(int level);

  void checkHome();
  void checkVideoList(int level);
  void checkThumbnail(int level);
  void checkQuiz();
  void checkLotteryForm();
  void checkPage();
  void checkShare();
  void checkStoreKept(const std::vector<std::string>& mayChange);
  void checkPicturesKept();

  testing::ContentServerFixture server_{*platform::readMoment(now, app::taipei),
                                        testing::Content::sample};
  testing::ScratchFolderOwner camera_{"zolbi-hostile-camera-"};
  testing::Sandbox sandbox_;
  std::unique_ptr<testing::AppFixture> app_;
  std::map<std::string, StoredValue> before_;
  std::map<std::string, std::string> picturesBefore_;
};

// The home screen started again with the fault in place: whatever the fault, the screen stays
// and asks nothing of the user; the path's content is there only when its answer arrives, and
// a failure writes its console line. Once the fault is gone, the next round brings it in.
void HostileServer::checkHome() {
  arm();
  app_->restart(options());
  d().wait(outcomeWithin());
  const bool arrives = outcome() == Outcome::asUsual;
  if (route().arrived) {
    EXPECT_EQ(route().arrived(d()), arrives);
  }
  if (*route().failureLine) {
    EXPECT_EQ(consoleCount(route().failureLine) > 0, outcome() == Outcome::failed) << console();
  }
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(d().currentScene(), "main_menu");
  // Before the rounds after the fault could write good values over damaged ones.
  checkStoreKept({});
  clearFault();
  d().wait(4500);
  if (route().arrived) {
    EXPECT_TRUE(route().arrived(d())) << "back in step once the fault has gone";
  }
}

// Down the video catalogue to `level` from the home screen, tapping item 1 on each level above.
void HostileServer::openVideoLevel(int level) {
  tap("button_show");
  for (int above = 1; above < level; ++above) tap("item1");
}

const char* const kVideoLevels[] = {"", "first_show_menu", "second_show_menu", "third_show_menu"};

// A list that fails says so and leads one level up; "[]" says the level is empty and does the
// same; a list that arrives shows its items.
void HostileServer::checkVideoList(int level) {
  arm();
  openVideoLevel(level);
  const std::string scene = kVideoLevels[level];
  const auto shows = [&] {
    return d().currentScene() == scene && (alert() || onScreen("item1_label"));
  };
  ASSERT_TRUE(waitUntil(shows)) << "neither the list nor an alert";
  if (outcome() == Outcome::asUsual) {
    EXPECT_EQ(alert(), nullptr);
    return;
  }
  EXPECT_EQ(onScreen("item1_label"), nullptr);
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->title, "喔喔！");
  EXPECT_EQ(alert()->message, outcome() == Outcome::emptyList ? "ZOLBI TV 暫無內容！"
                                                              : "網路不太順暢喔！等一下再試喔！");
  ASSERT_TRUE(d().pressAlert("了解！"));
  d().wait(1000);
  EXPECT_EQ(d().currentScene(), level == 1 ? "main_menu" : kVideoLevels[level - 1]);
  EXPECT_EQ(alert(), nullptr);
}

// A thumbnail that fails gives way to the built-in one, and the item still leads on.
void HostileServer::checkThumbnail(int level) {
  arm();
  openVideoLevel(level);
  ASSERT_TRUE(waitUntil([&] { return onScreen("item1") != nullptr; })) << "no item 1";
  EXPECT_EQ(thumbnailOf("item1") == "assets/tvshow_default.png", outcome() == Outcome::failed)
      << thumbnailOf("item1");
  EXPECT_EQ(alert(), nullptr);
  tap("item1");
  d().wait(1000);
  EXPECT_EQ(d().currentScene(), level == 3 ? "play_show" : kVideoLevels[level + 1]);
}

// A quiz picture that fails sends the user home without a word; pictures that arrive make the
// quiz.
void HostileServer::checkQuiz() {
  arm();
  tap("button_checkIn");
  bool wasOnQuiz = false;
  const auto settled = [&] {
    wasOnQuiz = wasOnQuiz || d().currentScene() == "checkIn_scene";
    if (outcome() == Outcome::failed) return wasOnQuiz && d().currentScene() == "main_menu";
    return onScreen("image1_btn") && onScreen("image2_btn") && onScreen("image3_btn") &&
           onScreen("image4_btn");
  };
  EXPECT_TRUE(waitUntil(settled)) << d().currentScene();
  EXPECT_EQ(alert(), nullptr);
}

// The quiz's form sent: an entry that arrives is thanked for and ends the event; any other
// answer, or none, says the network is unsteady and keeps the form and the event.
void HostileServer::checkLotteryForm() {
  arm();
  tap("button_checkIn");
  tap("image2_btn");
  d().wait(1000);
  ASSERT_EQ(d().currentScene(), "checkIn_lottery");
  for (const auto& [id, text] : {std::pair{"name", "王小明"}, std::pair{"phoneNum", "0912345678"},
                                 std::pair{"address", "台北市"}}) {
    ASSERT_TRUE(d().type(id, text)) << d().error();
  }
  d().keyboardKey("hide");
  std::static_pointer_cast<platform::ScrollView>(d().find("lottery_form"))->scrollTo(0);
  d().frame();
  ASSERT_TRUE(d().tap("checkBox")) << d().error();
  ASSERT_TRUE(d().tap("uploadDataBtn")) << d().error();
  ASSERT_TRUE(waitUntil([&] { return alert() != nullptr; })) << "the send never ended";
  if (outcome() == Outcome::asUsual) {
    EXPECT_TRUE(alertShows("恭喜！", "您的抽獎資料已經收到"));
    EXPECT_EQ(store().getBool("checkIn_activity_enable"), false);
    d().wait(1000);
    EXPECT_EQ(d().currentScene(), "main_menu");
    return;
  }
  EXPECT_TRUE(alertShows("糟糕！", "網路不穩，請於網路穩定狀態再按寄送資料按鈕"));
  if (faultRow().fault.kind == FaultKind::redirect) {
    EXPECT_TRUE(server_.server().lotteryEntries().empty()) << "the entry was posted elsewhere";
  }
  ASSERT_TRUE(d().pressAlert("了解"));
  d().wait(1000);
  EXPECT_EQ(d().currentScene(), "checkIn_lottery");
  EXPECT_TRUE(std::static_pointer_cast<platform::Button>(d().find("uploadDataBtn"))->enabled());
  EXPECT_EQ(store().getBool("checkIn_activity_enable"), true);
}

bool HostileServer::pageShown(const std::string& path) {
  for (const auto& control : engine().nativeControls().all()) {
    const platform::Json state = control->describe();
    if (control->visible && state.contains("url") && state["url"] == server_.url() + path) {
      return true;
    }
  }
  return false;
}

// A web page shows whatever arrives, and the screen says nothing of a page that does not; its
// back button still leads back.
void HostileServer::checkPage() {
  arm();
  const char* backTo = "main_menu";
  if (screen() == Screen::newsPage) tap("button_news");
  if (screen() == Screen::activityPage) tap("button_secret_game");
  if (screen() == Screen::videoPage) {
    openVideoLevel(3);
    tap("item1");
    backTo = "third_show_menu";
  }
  d().wait(outcomeWithin());
  EXPECT_TRUE(pageShown(route().path));
  EXPECT_EQ(alert(), nullptr);
  ASSERT_TRUE(d().tap("back_button")) << d().error();
  d().wait(1000);
  EXPECT_EQ(d().currentScene(), backTo);
}

// The framed photo shared: a post that is made is thanked for; an error at login or post goes
// back to the reward box's game page without a word, and an answer without `post_id` back to
// the reward box as it was.
void HostileServer::checkShare() {
  arm();
  engine().scenes().parameters().set("frameGroup", 1.0);
  engine().scenes().gotoScene("score_camera");
  d().wait(800);
  ASSERT_TRUE(d().tap("button_save")) << d().error();
  d().wait(1000);
  ASSERT_EQ(d().currentScene(), "fb_share");
  engine().scenes().parameters().set("score_type", std::string("checkIn"));
  ASSERT_TRUE(d().tap("share_btn")) << d().error();
  const bool thanked = outcome() == Outcome::asUsual;
  ASSERT_TRUE(
      waitUntil([&] { return thanked ? alert() != nullptr : d().currentScene() == "score_menu"; }));
  if (thanked) {
    EXPECT_TRUE(alertShows("分享成功！", "分享成功！"));
    d().wait(1000);
  } else {
    EXPECT_EQ(alert(), nullptr);
  }
  EXPECT_EQ(d().currentScene(), "score_menu");
  EXPECT_EQ(engine().scenes().parameters().getString("score_type"),
            outcome() == Outcome::failed ? "game" : "checkIn");
}

// The store, in memory and read afresh from its files, holds what it held before the fault,
// but for the keys the journey writes itself.
void HostileServer::checkStoreKept(const std::vector<std::string>& mayChange) {
  const auto current = store().getAllValues();
  // A key first read since keeps its built-in default, stored at that first read.
  auto was = before_;
  for (const auto& [key, value] : current) was.try_emplace(key, store().system(key));
  for (const std::string& change : testing::changedValues(was, current, mayChange)) {
    ADD_FAILURE() << "stored value changed: " << change;
  }
  const App& app = appOf(engine());
  Preference reread(engine().files(),
                    PreferenceBuiltIns{app.settings.serverUrl, app.settings.bannerAdUrl,
                                       app.settings.bannerAdOpenUrl});
  reread.load();
  for (const std::string& change : testing::changedValues(current, reread.getAllValues(), {})) {
    ADD_FAILURE() << "the files hold another value: " << change;
  }
}

// Pictures stored before are unchanged, and every new download of the temporary folder is a
// whole picture of one of the sheets (the camera's photos lie there too).
void HostileServer::checkPicturesKept() {
  for (const auto& [name, bytes] : testing::folderContents(temporary())) {
    if (name.starts_with("camera_photo")) continue;
    auto before = picturesBefore_.find(name);
    if (before != picturesBefore_.end()) {
      EXPECT_TRUE(before->second == bytes) << name << " changed";
      continue;
    }
    EXPECT_TRUE(platform::net::isPngOfSize(bytes, {520, 260}) ||
                platform::net::isPngOfSize(bytes, {400, 200}))
        << name << " is not a whole picture";
  }
}

std::vector<std::string> keysWrittenBy(Screen screen, Outcome outcome) {
  switch (screen) {
    case Screen::videoLevel1:
    case Screen::videoLevel2:
    case Screen::videoLevel3:
    case Screen::videoPage:
      return {"second_title",   "second_video_id", "third_title",
              "third_video_id", "banner_ad_url",   "banner_ad_title"};
    case Screen::quiz:
      return {"banner_ad_url", "banner_ad_title"};  // the quiz's own banner
    case Screen::newsPage:
      return {"local_news_version"};  // the news shown counts as read
    case Screen::lotteryForm: {
      // The typed texts are stored before every sending; only an accepted entry ends the event.
      std::vector<std::string> keys{"userName", "userPhoneNum", "userAddress", "banner_ad_url",
                                    "banner_ad_title"};
      if (outcome == Outcome::asUsual) keys.emplace_back("checkIn_activity_enable");
      return keys;
    }
    default:
      return {};
  }
}

TEST_P(HostileServer, TheScreenShowsItsOutcomeAndNothingElseIsHarmed) {
  switch (screen()) {
    case Screen::home:
      checkHome();
      break;
    case Screen::videoLevel1:
    case Screen::videoLevel2:
    case Screen::videoLevel3: {
      const int level = static_cast<int>(screen()) - static_cast<int>(Screen::videoLevel1) + 1;
      if (route().reader == Reader::picture) {
        checkThumbnail(level);
      } else {
        checkVideoList(level);
      }
      break;
    }
    case Screen::quiz:
      checkQuiz();
      break;
    case Screen::lotteryForm:
      checkLotteryForm();
      break;
    case Screen::newsPage:
    case Screen::activityPage:
    case Screen::videoPage:
      checkPage();
      break;
    case Screen::share:
      checkShare();
      break;
  }
  // Once the fault has gone, every transfer still under way ends within its time-out.
  clearFault();
  EXPECT_TRUE(waitUntil([&] { return engine().network().inFlight() == 0; }))
      << engine().network().inFlight() << " transfers never ended";
  checkStoreKept(keysWrittenBy(screen(), outcome()));
  checkPicturesKept();
  const std::filesystem::path folder = app_->documents().parent_path();
  for (const std::string& stray : sandbox_.filesOutside(
           {folder / "documents", folder / "temporary", folder / "photo-library"})) {
    ADD_FAILURE() << "written outside the app's folders: " << stray;
  }
}

std::string rowName(const ::testing::TestParamInfo<Param>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryPathEveryFault, HostileServer,
                         ::testing::Combine(::testing::ValuesIn(routes()),
                                            ::testing::ValuesIn(faultRows())),
                         rowName);

}  // namespace
}  // namespace app
