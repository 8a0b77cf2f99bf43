/*
 * Builds the screen common to the check-in tasks once, and on each show resets it and chooses
 * between the success panel, a request to go online and the task itself. A derived task reports
 * its gestures through gestureMade; the third one schedules succeed, which records the day, puts
 * the panel in place of the task layer and starts the automatic return. The table and day read in
 * aboutToShow are the ones succeed writes back. Listeners and timers hang on visit_, which is
 * closed both before a show and when the screen hides.
 */
#include "app/checkin_task_frame.h"

#include "app/module/mod_adBanner_default.h"
#include "app/module/mod_banner.h"
#include "app/module/mod_colors.h"
#include "app/scene_kit.h"
#include "app/scene_number.h"

namespace app {

namespace {

constexpr platform::Millis successPause = 1000;
constexpr platform::Millis automaticReturnDelay = 3000;

// Heights here are offsets from cy(), so the layout follows the screen: with a content height of
// 1136 the stars sit at 568 - 312 = 256, with 960 at 168.
constexpr double starRise = 312;  // the stars' centres above the centre line
constexpr double starX[] = {130, 320, 510};
constexpr double instructionDrop = 322;  // the instruction bar's centre below it
constexpr double sponsorRise = 71;
constexpr double sponsorSize = 560;
constexpr double okDrop = 282;
constexpr platform::Point infoButton{580, 44};

// Both flags must be set, and a missing one counts as false. Test mode only lets a recorded day be
// played again; the clock check still applies.
bool testMode(App& app) {
  return app.preference.getBool("testMode").value_or(false) &&
         app.preference.getBool("test_checkIn").value_or(false);
}

}  // namespace

double CheckInTaskFrame::cy() const {
  return app_.engine.content().height / 2;
}

std::shared_ptr<platform::SpriteObject> CheckInTaskFrame::taskSprite(int frame, double x,
                                                                     double y) const {
  // Frames are numbered from 1 but the cuts from 0, so frame 1 reads cut 0. The size comes from
  // the cut of this first frame: a cut of 150 by 150 is drawn at 100 by 100.
  auto sprite = std::make_shared<platform::SpriteObject>(sheet_);
  sprite->frame = frame;
  const platform::Rect& cut = sheet_->frames.at(static_cast<std::size_t>(frame - 1));
  sprite->width = cut.width * drawScale;
  sprite->height = cut.height * drawScale;
  sprite->x = x;
  sprite->y = y;
  return sprite;
}

void CheckInTaskFrame::create() {
  // The sheet comes first because taskSprite reads it while the layers are built. The panel is
  // inserted after the task layer so that it covers it.
  sheet_ = sheetFor(look_.sheet);
  buildTaskLayer();
  buildSuccessPanel();
}

void CheckInTaskFrame::buildTaskLayer() {
  taskLayer_ = view().insert(std::make_shared<platform::Group>());
  addFullScreenBackground(*taskLayer_, app_, "assets/main_bg.png");
  auto info = std::make_shared<platform::Button>(
      app_.engine.input(), platform::ButtonSpec{.id = "infos_button",
                                                .sheet = sheetFor("assets/infos_btn.png"),
                                                .x = infoButton.x,
                                                .y = infoButton.y,
                                                .onRelease = [this] { openRules(); }});
  taskLayer_->insert(mod_banner::createbanner(app_, "打卡任務", info));
  buildStars(*taskLayer_);
  buildTask(*taskLayer_);
  buildInstruction(*taskLayer_);
  taskLayer_->insert(mod_adBanner_default::newAdBanner(app_));
}

void CheckInTaskFrame::buildStars(platform::Group& layer) {
  for (int k = 0; k < gesturesPerDay; ++k) {
    auto star = layer.insert(taskSprite(1, starX[k], cy() - starRise));
    star->id = "star" + std::to_string(k + 1);
    stars_[static_cast<std::size_t>(k)] = star;
  }
}

void CheckInTaskFrame::buildInstruction(platform::Group& layer) {
  auto bar = layer.insert(std::make_shared<platform::RectShape>(560, 60));
  bar->x = 320;
  bar->y = cy() + instructionDrop;
  bar->fill = mod_colors::getRGB("zbc_darkbrown");
  layer.insert(label(look_.instruction, 40, 320, cy() + instructionDrop, {1, 1, 1, 1}));
}

void CheckInTaskFrame::buildSuccessPanel() {
  panel_ = view().insert(std::make_shared<platform::Group>());
  panel_->id = "success_panel";
  auto cover = addFullScreenBackground(*panel_, app_, "assets/main_bg.png");
  // The panel is opaque to touches too: nothing under it can be reached.
  cover->touch = [](const platform::TouchEvent&) { return true; };

  auto sponsor = panel_->insert(
      std::make_shared<platform::ImageObject>(look_.sponsor, sponsorSize, sponsorSize));
  sponsor->id = "sponsor_picture";
  sponsor->x = 320;
  sponsor->y = cy() - sponsorRise;

  ok_ = panel_->insert(std::make_shared<platform::Button>(
      app_.engine.input(), platform::ButtonSpec{.id = "button_ok",
                                                .sheet = sheetFor("assets/checkin_ok_btn.png"),
                                                .x = 320,
                                                .y = cy() + okDrop,
                                                .onRelease = [this] {
                                                  app_.sounds.play("buttonClick");
                                                  leave();
                                                }}));
  // The panel starts hidden with its button off; showPanel turns both on and offerTask turns both
  // off.
  ok_->setEnabled(false);
  panel_->isVisible = false;
}

// The show step: the task from its start, then the panel for a day already recorded, or the
// task offered.
void CheckInTaskFrame::aboutToShow() {
  visit_.close();
  disarm();
  for (const auto& star : stars_) star->frame = 1;
  resetTask();
  table_ = CheckInTable::read(app_.preference);
  // The day is held to 1 to 21, the range of the table, and falls back to 1.
  day_ = wholeParameter(app_.parameters(), "checkIn_table_index",
                        {.low = 1, .high = CheckInTable::days, .fallback = 1});
  // A recorded day shows the panel without an automatic return, which only succeed starts, so the
  // user leaves with OK. With an untrusted clock the gesture stays unarmed behind the alert.
  if (!testMode(app_) && table_.recorded(day_)) {
    showPanel();
  } else if (!askOnlineUnlessTrusted()) {
    offerTask();
  }
  // The layers are built once, so a layer hidden by succeed on an earlier visit has to be shown
  // again.
  taskLayer_->isVisible = true;
}

// A day counts only by a clock the app can trust: a phone whose clock has jumped since the
// channel's server last answered is asked to go online first, and nothing is recorded.
bool CheckInTaskFrame::askOnlineUnlessTrusted() {
  // True tells the caller to stop. It is asked before the task is offered and again before the day
  // is recorded, as the clock may lose its trust in between.
  if (app_.clock.trusted()) return false;
  app_.engine.alerts().show("無法打卡", "請連上網路後再來打卡喔！", {"了解"}, [this](int) {
    // The alert can be answered after the screen has changed, and leave() would then pull the user
    // out of another scene.
    if (app_.currentScene() == name()) leave();
  });
  return true;
}

void CheckInTaskFrame::offerTask() {
  panel_->isVisible = false;
  ok_->setEnabled(false);
  if (app_.adBanner) app_.adBanner->reload("news");
  // aboutToShow has just closed visit_, so what listen() adds to it belongs to this visit alone.
  armed_ = true;
  listen();
}

void CheckInTaskFrame::showPanel() {
  panel_->isVisible = true;
  ok_->setEnabled(true);
}

void CheckInTaskFrame::didShow() {
  app_.sounds.playGameBackground();
}

void CheckInTaskFrame::willHide() {
  visit_.close();
  disarm();
  app_.sounds.stopGameBackground();
}

void CheckInTaskFrame::gestureMade(int count) {
  // The task keeps the count itself; anything outside 1 to 3 is ignored, and 2 lights stars_[1].
  // Report 3 only once per visit, since each such call schedules another success step.
  if (count < 1 || count > gesturesPerDay) return;
  stars_[static_cast<std::size_t>(count - 1)]->frame = 2;
  if (count == gesturesPerDay) {
    // Nothing is recorded yet: leaving within this second closes visit_ and the day stays open.
    app_.engine.after(
        successPause, [this] { succeed(); }, visit_);
  }
}

void CheckInTaskFrame::succeed() {
  disarm();
  // If the clock is no longer trusted, the day stays unrecorded although all three stars are lit.
  if (askOnlineUnlessTrusted()) return;
  table_.record(day_);
  table_.save(app_.preference);
  app_.sounds.play("game_succeed");
  showPanel();
  taskLayer_->isVisible = false;
  if (app_.adBanner) app_.adBanner->hide();
  // The handle is kept so that leave() can cancel the return when OK is pressed first.
  return_ = app_.engine.after(
      automaticReturnDelay, [this] { leave(); }, visit_);
}

void CheckInTaskFrame::leave() {
  // OK, the automatic return and the alert all end here. Switching the button off stops a second
  // press from asking for the scene change again.
  ok_->setEnabled(false);
  app_.engine.cancel(return_);
  app_.gotoScene(app_.global_back_sence);
}

void CheckInTaskFrame::openRules() {
  app_.sounds.play("buttonClick");
  if (app_.adBanner) app_.adBanner->hide();
  openRulesPage(app_, name(), "打卡獎勵規則說明", rulesText());
}

std::string CheckInTaskFrame::rulesText() {
  // Only the period comes from the schedule. The 21 days and the draw thresholds are fixed text,
  // so a change to CheckInTable::days must be made here too.
  return "1. 打卡活動期間為 " + app_.schedule().checkInPeriodText() +
         "，共 21 天。\n\n"
         "2. 打卡任務共有點擊、旋轉、搖動三種形式，依照畫面上的指示完成動作，"
         "即會出現打卡成功訊息。\n\n"
         "3. 累積打卡成功 3 次、7 次、14 次及 21 次，各可獲得 1 次抽獎機會，"
         "每人最多 4 次抽獎機會。";
}

}  // namespace app
