// The operator menu `setting.main_setting`: the ways into the schedule and score editors, the
// five test switches, each saved as soon as it changes, and the data reset.
#pragma once

#include <memory>
#include <vector>

#include "app/app_scene.h"
#include "app/setting/setting_kit.h"

namespace app::setting {

class MainSetting : public AppScene {
 public:
  using AppScene::AppScene;
  void create() override;

 protected:
  void aboutToShow() override;

 private:
  double addEditorButtons(platform::Group& content);
  double addTestBoxes(platform::Group& content, double top);
  void onBoxTouch(std::size_t index);
  void onReset();

  std::vector<TickBox> boxes_;
};

}  // namespace app::setting
