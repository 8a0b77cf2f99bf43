// The check-in reward picture (score_checkIn_reward): the picture of the day whose sticker was
// touched in the reward box, at the full height of the screen on black, with a save button
// that adds it to the photo library and, on iOS and in the simulator, a back button.
#pragma once

#include <memory>

#include "app/app_scene.h"
#include "platform/core/display.h"

namespace app {

class ScoreCheckInReward : public AppScene {
 public:
  using AppScene::AppScene;

  void create() override;
  void didHide() override;
  void onBackKey() override { returnToStickers(); }

 protected:
  void aboutToShow() override;

 private:
  void returnToStickers();
  void save();

  std::shared_ptr<platform::Group> pictureLayer_;
  int day_ = 1;
};

}  // namespace app
