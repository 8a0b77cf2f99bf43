/*
 * Shows a question with four downloaded picture buttons and judges the one that is tapped. Each
 * show rebuilds the list, starts four downloads and adds the question; a button is added when its
 * own download arrives, so the buttons can appear in any order. A tap goes to judge, which
 * compares the picture's number with the stored answer and either asks the parental gate for the
 * lottery form or switches the event off and returns.
 */
#include "app/checkIn_scene.h"

#include <array>
#include <string>

#include "app/module/mod_banner.h"
#include "app/module/mod_colors.h"
#include "app/scene_kit.h"
#include "platform/core/scroll_button.h"

namespace app {

namespace {

constexpr double listTop = 90;
constexpr double listContentHeight = 1136;
constexpr double listBottomMargin = 90;
constexpr double pictureSize = 260;
constexpr platform::Millis fadeIn = 500;
// Indexed by the picture number less one: picture 3 goes to {170, 530}.
constexpr std::array<platform::Point, 4> picturePlaces = {
    platform::Point{170, 230}, {470, 230}, {170, 530}, {470, 530}};

}  // namespace

void CheckInScene::create() {
  addFullScreenBackground(view(), app_, "assets/main_bg.png");
  view().insert(mod_banner::createbanner(app_, "打卡點點名"));
  view().insert(titleDivider(app_));
}

void CheckInScene::aboutToShow() {
  if (app_.adBanner) app_.adBanner->reload("checkIn");
  buildList();
  for (int picture = 1; picture <= 4; ++picture) download(picture);
  auto question = list_->content().insert(label(app_.preference.getText("checkIn_descrip"), 26, 320,
                                                60, mod_colors::getRGB("zbc_darkbrown")));
  question->id = "checkIn_descrip";
}

void CheckInScene::didShow() {
  app_.sounds.playAppBackground();
}

void CheckInScene::willHide() {
  if (app_.adBanner) app_.adBanner->hide();
}

void CheckInScene::buildList() {
  // The old list takes its buttons and question with it, so a repeated visit does not stack a
  // second set over the first.
  if (list_) list_->removeSelf();
  list_ = addScrollView(view(), app_, listTop, "checkIn_list");
  list_->setScrollHeight(listContentHeight);
  list_->setMargins(0, listBottomMargin);
}

void CheckInScene::download(int picture) {
  const std::string key = "checkIn_image" + std::to_string(picture);
  link_.downloadQuizPicture(app_.preference.getValue("checkIn_id").value_or(StoredValue()), picture,
                            app_.preference.getString(key).value_or(""), scope().token(),
                            [this, picture](const platform::DownloadResult& result) {
                              // A result can arrive after the app has moved to another scene;
                              // without this test a late failure would pull the user away from
                              // there.
                              if (!isCurrent()) return;
                              if (result.ok) {
                                showPicture(picture, result.fileName);
                              } else {
                                app_.gotoScene(app_.global_back_sence);
                              }
                            });
}

void CheckInScene::showPicture(int picture, const std::string& file) {
  // aboutToShow numbers the pictures 1 to 4, so the index stays within 0 to 3.
  const platform::Point place = picturePlaces[static_cast<std::size_t>(picture - 1)];
  auto button = list_->content().insert(std::make_shared<platform::ScrollButton>(
      app_.engine.input(),
      std::make_shared<const platform::ImageSheet>(platform::ImageSheet::strip(
          file, pictureSize, pictureSize, 2, platform::ImageFolder::temporary)),
      platform::ScrollButton::OnCancel::ignore, [this, picture] { judge(picture); }));
  button->id = "image" + std::to_string(picture) + "_btn";
  button->x = place.x;
  button->y = place.y;
  button->alpha = 0;
  app_.engine.tween(button, {.time = fadeIn, .alpha = 1.0}, scope());
}

void CheckInScene::judge(int picture) {
  app_.sounds.play("buttonClick");
  const std::string eventName = app_.preference.getText("checkIn_name");
  // Compared as text: an answer stored as a number matches no picture.
  const std::optional<std::string> answer = app_.preference.getString("checkIn_answer");
  // With no answer stored as text, each picture takes the wrong-answer path below.
  if (answer && *answer == std::to_string(picture)) {
    app_.engine.analytics().logEvent("【打卡點點名】【打卡】" + eventName + "【成功】");
    // The form asks for personal data: an adult opens it. A cancelled gate leaves the quiz
    // on the screen, so the right picture can be tapped again.
    App& app = app_;
    // The callback captures the app and not this scene, so it does not depend on the scene when
    // the gate answers.
    app_.parentalGate->ask("open checkIn_lottery", [&app] { app.gotoScene("checkIn_lottery"); });
    return;
  }
  // Saved before the alert opens, so the event is over whether or not the alert is ever answered.
  app_.preference.save("checkIn_activity_enable", StoredValue(false));
  app_.engine.analytics().logEvent("【打卡點點名】【打卡】" + eventName + "【失敗】");
  app_.engine.alerts().show("喔喔！", "好像不是這個答案！下一次再接再厲吧！", {"我知道了！"},
                            [this, visit = scope().token()](int) {
                              // The alert can outlast the visit; the token keeps a late answer
                              // from changing the scene.
                              if (platform::alive(visit)) app_.gotoScene(app_.global_back_sence);
                            });
}

}  // namespace app
