// The home scene: its controls and layout, its lifecycle, the push listeners and the shake
// entry. What the buttons do is in main_menu_actions.cpp.
#include "app/main_menu.h"

#include <algorithm>

#include "app/main_menu_sync.h"
#include "app/module/mod_colors.h"
#include "app/operator_screens.h"
#include "app/scene_kit.h"

namespace app {

namespace {

constexpr platform::Millis syncInterval = 4000;
constexpr platform::Millis groupEnableDelay = 300;
constexpr platform::Millis shakeDelay = 500;
constexpr int shakesToOperatorMenu = 3;
constexpr double bannerStrip = 100;  // kept free for the advertising banner

}  // namespace

MainMenu::MainMenu(App& app) : AppScene(app), sync_(std::make_unique<MainMenuSync>(app, *this)) {}

// Defined here because the header only forward-declares MainMenuSync, and the unique_ptr member
// needs the complete type to delete it.
MainMenu::~MainMenu() = default;

// Works from the bottom up: each label is placed first, then the button above it, and play gets
// what remains under the logo. With a height of 1138 the lower label lands at 1014 and lowerY at
// 902, upperY at 654, free is 294, so playSize is 274 and playY 397. The label centres must agree
// with lowerLabelY() and upperLabelY(), whose 22 is half of labelHeight.
MainMenu::Layout MainMenu::layoutFor(double contentHeight) {
  constexpr double labelHeight = 44;
  constexpr double logoBottom = 250;  // on the 1138-high background
  const bool tall = contentHeight > 1000;
  Layout l;
  l.upperSize = tall ? 220 : 180;
  l.lowerSize = tall ? 180 : 160;
  const double lowerLabel = contentHeight - bannerStrip - labelHeight / 2 - 2;
  l.lowerY = lowerLabel - labelHeight / 2 - l.lowerSize / 2;
  const double upperLabel = l.lowerY - l.lowerSize / 2 - labelHeight / 2 - 4;
  l.upperY = upperLabel - labelHeight / 2 - l.upperSize / 2;
  // The background is taken as centred, so a lower height moves its logo up by half the
  // difference: at 960 the logo ends at 161 instead of 250, which leaves 265 free and a play
  // button of 245.
  const double free = l.upperY - l.upperSize / 2 - (logoBottom - (1138 - contentHeight) / 2);
  l.playSize = std::min(280.0, free - 20);
  l.playY = l.upperY - l.upperSize / 2 - free / 2;
  return l;
}

void MainMenu::create() {
  layout_ = layoutFor(app_.engine.content().height);
  addFullScreenBackground(view(), app_, "assets/00_1_home_bg.png");
  addCast();
  buildButtons();
  buildCheckInButton();
  buildPlayAlongButton();
  // Comes after the build calls because it dereferences all five buttons of the group. They stay
  // disabled until didShow() enables them.
  setGroupEnabled(false);
  watchAppEvents();
  listenToPush();
}

void MainMenu::addCast() {
  // The cast's feet stand this far below the banner's top edge: they peek over the hills
  // between the lower buttons and the banner, whatever the screen's height.
  constexpr double castSink = 61;
  constexpr double castHeight = 170;
  auto cast = view().insert(
      std::make_shared<platform::ImageObject>("assets/00_1_home_cast.png", 640, castHeight));
  cast->x = 320;
  cast->y = app_.engine.content().height - bannerStrip + castSink - castHeight / 2;
}

void MainMenu::listenToPush() {
  // The flag lives on App, so a home scene built a second time does not register again. For the
  // same reason the callbacks hold the App and its run scope, not this scene, which may be gone
  // when a notification arrives.
  if (app_.pushRegistered) return;
  app_.pushRegistered = true;
  App& app = app_;
  const platform::PushRegistration registration{
      .iosTypes = {"badge", "sound", "alert"},
      .androidProjectNumber = app.settings.pushProjectNumber,
      .serviceUrl = app.settings.pushServiceUrl};
  app.engine.push().registerForNotifications(
      registration,
      [&app](const std::string& token) {
        if (app.engine.config().simulator) return;
        server_link::ServerLink(app.engine, app.preference, app.clock)
            .registerDevice(token, app.runScope.token());
      },
      [&app](const platform::PushNotification& notification) {
        // The home scene may have been built again since; ask for the one there is now.
        auto* menu = dynamic_cast<MainMenu*>(app.engine.scenes().find("main_menu"));
        if (notification.remote && menu != nullptr) menu->showNewsBadge(true);
      },
      app.runScope);
}

void MainMenu::buildButtons() {
  auto make = [this](const char* id, const char* sheet, double x, double y, double size,
                     void (MainMenu::*action)()) {
    return view().insert(std::make_shared<platform::Button>(
        app_.engine.input(),
        platform::ButtonSpec{.id = id,
                             .sheet = sheetFor(sheet),
                             .x = x,
                             .y = y,
                             .width = size,
                             .height = size,
                             .onRelease = [this, action] { (this->*action)(); }}));
  };
  const Layout& l = layout_;
  play_ = make("button_play", "assets/play_btn.png", 320, l.playY, l.playSize, &MainMenu::onPlay);
  video_ =
      make("button_show", "assets/tvshow_btn.png", 475, l.upperY, l.upperSize, &MainMenu::onVideo);
  addLabel("ZOLBI TV", 475, l.upperLabelY(), "label_show");
  news_ = make("button_news", "assets/news_btn.png", 115, l.lowerY, l.lowerSize, &MainMenu::onNews);
  addLabel("好消息", 115, l.lowerLabelY(), "label_news");
  rewards_ = make("button_scores", "assets/rewards_btn.png", 525, l.lowerY, l.lowerSize,
                  &MainMenu::onRewards);
  addLabel("禮物盒", 525, l.lowerLabelY(), "label_scores");

  badge_ =
      view().insert(std::make_shared<platform::ImageObject>("assets/new_news_badge.png", 80, 80));
  badge_->id = "news_badge";
  badge_->x = 115 + l.lowerSize / 2 - 25;
  badge_->y = l.lowerY - l.lowerSize / 2 + 25;
  badge_->isVisible = false;
}

void MainMenu::buildCheckInButton() {
  checkIn_ =
      view().insert(std::make_shared<platform::SpriteObject>(sheetFor("assets/checkin_btn.png")));
  checkIn_->id = "button_checkIn";
  checkIn_->x = 165;
  checkIn_->y = layout_.upperY;
  checkIn_->width = checkIn_->height = layout_.upperSize;
  // Frame 3 is the off look, 1 the on look and 2 the pressed one. The button starts off, yet its
  // touch handler is attached at once: an off button still answers, with the next-time alert.
  checkIn_->frame = 3;
  checkIn_->touch = [this](const platform::TouchEvent& event) { return onCheckInTouch(event); };
  addLabel("打卡點點名", 165, layout_.upperLabelY(), "label_checkIn");
}

// "一起看" beside the play button, shown on airing days only.
void MainMenu::buildPlayAlongButton() {
  constexpr double size = 130;
  constexpr double x = 86;
  const double y = layout_.playY + 10;
  playAlong_ = view().insert(std::make_shared<platform::Button>(
      app_.engine.input(), platform::ButtonSpec{.id = "button_playAlong",
                                                .sheet = sheetFor("assets/playAlong_btn.png"),
                                                .x = x,
                                                .y = y,
                                                .width = size,
                                                .height = size,
                                                .onRelease = [this] { onPlayAlong(); }}));
  playAlongLabel_ = view().insert(captionPill("一起看", x, y + size / 2 + 22));
  playAlongLabel_->id = "label_playAlong";
}

void MainMenu::addLabel(const std::string& text, double x, double y, const char* id) {
  auto group = view().insert(captionPill(text, x, y));
  group->id = id;
}

void MainMenu::aboutToShow() {
  // The check-in and activity buttons are cleared on every showing and come back only when a sync
  // answer confirms them, so nothing left from an earlier visit can be tapped. The clearing stands
  // before syncRound() so that it cannot undo a fresh answer.
  setCheckInOn(false);
  removeActivityButton();
  syncRound();
  app_.engine.audio().setVolume(0.7);
  shakeScope_.close();
  if (operatorScreensBuilt() && app_.preference.getBool("testMode").value_or(false)) {
    armShakeEntry();
  }
  if (app_.adBanner) app_.adBanner->reload("index");
}

void MainMenu::didShow() {
  // Undoes the disabling done by create() and leaveFor(), 300 ms after the scene appears. A
  // handler that disables the group without changing scene has to enable it again itself.
  app_.engine.after(
      groupEnableDelay, [this] { setGroupEnabled(true); }, scope());
  if (syncTimer_) {
    app_.engine.timers().resume(syncTimer_, app_.engine.now());
  } else {
    syncTimer_ = app_.engine.every(
        syncInterval, platform::Timers::forever, [this](int) { syncRound(); }, runScope_);
  }
  app_.sounds.playAppBackground();
}

// Each sync round also follows the clock for "一起看", shown on airing days only.
void MainMenu::syncRound() {
  sync_->runAll();
  const mod_schedule::Schedule schedule = app_.schedule();
  playAlong_->isVisible = playAlongLabel_->isVisible = schedule.airingDay(schedule.taipeiNow());
}

void MainMenu::willHide() {
  if (app_.adBanner) app_.adBanner->hide();
  shakeScope_.close();
  // Only new rounds stop here. Requests already sent are not cancelled, so their answers can still
  // arrive while another scene is shown.
  app_.engine.timers().pause(syncTimer_, app_.engine.now());
}

void MainMenu::destroy() {
  // The sync timer and the system event listener both capture this scene; closing their scope
  // keeps them from calling into it once it is gone.
  runScope_.close();
  shakeScope_.close();
}

void MainMenu::watchAppEvents() {
  app_.engine.onSystemEvent(
      [this](platform::SystemEvent event) {
        // On another scene the timer is already paused by willHide(), and a resume event must not
        // set it running there.
        if (app_.currentScene() != "main_menu") return;
        const platform::Millis now = app_.engine.now();
        if (event == platform::SystemEvent::applicationSuspend)
          app_.engine.timers().pause(syncTimer_, now);
        if (event == platform::SystemEvent::applicationResume)
          app_.engine.timers().resume(syncTimer_, now);
        if (event == platform::SystemEvent::applicationExit) app_.engine.cancel(syncTimer_);
      },
      runScope_.token());
}

void MainMenu::setGroupEnabled(bool enabled) {
  // Check-in and the theme activity button are left out of the group: the first follows checkInOn_
  // instead, and the second may not exist, so adding it would need a null test.
  for (auto* button : {news_.get(), rewards_.get(), video_.get(), play_.get(), playAlong_.get()}) {
    button->setEnabled(enabled);
  }
}

void MainMenu::showNewsBadge(bool shown) {
  badge_->isVisible = shown;
}

void MainMenu::setCheckInOn(bool on) {
  checkInOn_ = on;
  checkInPressed_ = false;
  checkIn_->frame = on ? 1 : 3;
}

bool MainMenu::onCheckInTouch(const platform::TouchEvent& event) {
  using platform::TouchPhase;
  if (event.phase == TouchPhase::began) {
    // An off button answers on touch-down with the alert text the quiz sync stored, and records no
    // press, so the later release does nothing.
    if (!checkInOn_) {
      app_.engine.alerts().show(app_.preference.getText("next_time_title"),
                                app_.preference.getText("next_time_text"), {"我知道了"});
      return true;
    }
    checkInPressed_ = true;
    checkIn_->frame = 2;
    // Focus routes the rest of this touch here even when the finger slides off, so the release is
    // seen and the pressed frame is cleared.
    app_.engine.input().setFocus(checkIn_.get(), event.touchId);
    return true;
  }
  if (event.phase == TouchPhase::ended && checkInPressed_) {
    app_.engine.input().setFocus(nullptr, event.touchId);
    checkInPressed_ = false;
    checkIn_->frame = checkInOn_ ? 1 : 3;
    // A finger that slid off before lifting cancels the tap: the frame is restored but onCheckIn()
    // is not called.
    if (checkInOn_ && checkIn_->contentBox().contains({event.x, event.y})) onCheckIn();
  }
  return true;
}

void MainMenu::showActivityButton(const std::string& pictureFile, const std::string& name) {
  // Each sync round whose picture download succeeds calls this again, so the former button and
  // label go first; otherwise copies would pile up in the view.
  removeActivityButton();
  auto sheet = std::make_shared<const platform::ImageSheet>(
      platform::ImageSheet::strip(pictureFile, 200, 200, 2, platform::ImageFolder::temporary));
  activity_ = view().insert(std::make_shared<platform::Button>(
      app_.engine.input(), platform::ButtonSpec{.id = "button_secret_game",
                                                .sheet = sheet,
                                                .x = 320,
                                                .y = layout_.lowerY,
                                                .width = layout_.lowerSize,
                                                .height = layout_.lowerSize,
                                                .onRelease = [this] { onActivity(); }}));
  activityLabel_ = view().insert(captionPill(name, 320, layout_.lowerLabelY()));
  activityLabel_->id = "label_secret_game";
}

void MainMenu::removeActivityButton() {
  if (activity_) activity_->removeSelf();
  if (activityLabel_) activityLabel_->removeSelf();
  activity_.reset();
  activityLabel_.reset();
}

void MainMenu::armShakeEntry() {
  // Counting starts from zero on each showing but has no time limit within it: shakes minutes
  // apart still add up.
  shakeCount_ = 0;
  app_.engine.input().setAccelerometerInterval(10);
  app_.engine.input().addAccelerometerListener(
      [this](const platform::AccelerometerEvent& event) {
        // Every shake is counted half a second late through shakeScope_, so hiding the scene drops
        // those still waiting.
        if (event.isShake)
          app_.engine.after(
              shakeDelay, [this] { onShake(); }, shakeScope_);
      },
      shakeScope_.token());
}

void MainMenu::onShake() {
  // The first two shakes only raise the count; the third resets it and opens the settings scene.
  if (++shakeCount_ < shakesToOperatorMenu) return;
  shakeCount_ = 0;
  app_.sounds.play("game4_wormAppear");
  app_.gotoScene("setting.main_setting");
}

}  // namespace app
