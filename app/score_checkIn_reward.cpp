/*
 * Shows one day's picture over black and adds that same image file to the photo library on
 * request. create() builds the backdrop, an empty picture layer and the buttons; aboutToShow()
 * reads the day and fills the layer, and didHide() empties it for the next show. Display and save
 * both go by day_, so the saved picture is the one on screen.
 */
#include "app/score_checkIn_reward.h"

#include <string>

#include "app/module/mod_banner.h"
#include "app/scene_kit.h"
#include "app/scene_number.h"
#include "platform/core/button.h"

namespace app {

namespace {

constexpr int firstDay = 1;
// Upper bound for the day, so pictureOf() is asked only for pictures 1 to 21.
constexpr int lastDay = 21;
// The pictures are portraits of 1080 : 1920.
constexpr double pictureAspect = 1080.0 / 1920.0;

std::string pictureOf(int day) {
  return "assets/checkinpics/pic_" + std::to_string(day) + ".png";
}

}  // namespace

void ScoreCheckInReward::create() {
  auto background = view().insert(whiteBackground(app_));
  // The shared helper supplies a white backdrop; this turns it opaque black.
  background->fill = {0, 0, 0, 1};
  // Inserted before the buttons so that pictures added on later shows still lie beneath them.
  pictureLayer_ = view().insert(std::make_shared<platform::Group>());
  platform::Input& input = app_.engine.input();
  if (mod_banner::hasBackButton(app_.engine)) {
    view().insert(std::make_shared<platform::Button>(
        input, platform::ButtonSpec{.id = "back_button",
                                    .sheet = sheetFor("assets/pic_back_btn.png"),
                                    .x = 44,
                                    .y = 44,
                                    .onRelease = [this] {
                                      app_.sounds.play("buttonClick");
                                      returnToStickers();
                                    }}));
  }
  view().insert(std::make_shared<platform::Button>(
      input, platform::ButtonSpec{.id = "button_save",
                                  .sheet = sheetFor("assets/pic_save_btn.png"),
                                  .x = 580,
                                  .y = 44,
                                  .onRelease = [this] { save(); }}));
}

void ScoreCheckInReward::aboutToShow() {
  // An index of 25 shows day 21, 0 shows day 1, and a value that is no number falls back to day 1.
  day_ = wholeParameter(app_.parameters(), "checkIn_index",
                        {.low = firstDay, .high = lastDay, .fallback = firstDay});
  const platform::Size content = app_.engine.content();
  // The width follows from the height: a content height of 960 gives 960 × 0.5625 = 540.
  auto picture = pictureLayer_->insert(std::make_shared<platform::ImageObject>(
      pictureOf(day_), content.height * pictureAspect, content.height));
  picture->id = "reward_picture";
  picture->x = content.width / 2;
  picture->y = content.height / 2;
}

void ScoreCheckInReward::didHide() {
  // Each removal shortens the list, so the last child is looked up afresh on every pass.
  while (!pictureLayer_->children().empty()) {
    pictureLayer_->remove(*pictureLayer_->children().back());
  }
}

// Back from the picture, on the screen or by the back key, leads to the stickers it came from.
void ScoreCheckInReward::returnToStickers() {
  // Set before leaving, because the reward box picks its page by this value when it shows.
  app_.parameters().set("score_type", std::string("checkIn"));
  goBack();
}

// Says whether the picture reached the photo library: a save that failed must not be
// reported as done.
void ScoreCheckInReward::save() {
  const bool saved = app_.engine.media().photoLibrary().addFile(
      app_.engine.files(), platform::ImageFolder::resources, pictureOf(day_));
  if (saved) {
    app_.engine.alerts().show("照片儲存成功", "已經將照片儲存到相簿", {"了解"});
  } else {
    app_.engine.alerts().show("照片儲存失敗", "無法將照片儲存到相簿，請稍後再試一次", {"了解"});
  }
}

}  // namespace app
