// The test switch `setting.test_setting`: the one box of `testMode`, reached from the reward
// box's rules page.
#pragma once

#include <optional>

#include "app/app_scene.h"
#include "app/setting/setting_kit.h"

namespace app::setting {

class TestSetting : public AppScene {
 public:
  using AppScene::AppScene;
  void create() override;

 protected:
  void aboutToShow() override;

 private:
  void onTouch();

  std::optional<TickBox> testMode_;
};

}  // namespace app::setting
