// The schedule editor `setting.time_setting`: picks a date and time on a wheel and saves it as
// the start of the airing whose box is ticked; shows the ad breaks and the show's length.
#pragma once

#include <memory>
#include <vector>

#include "app/app_scene.h"
#include "app/setting/setting_kit.h"
#include "platform/core/picker_wheel.h"

namespace app::setting {

class TimeSetting : public AppScene {
 public:
  using AppScene::AppScene;
  void create() override;
  void willHide() override;
  void destroy() override;

  // The wheel's first year, and how many years past the current Taipei year it runs to.
  static constexpr int firstYear = 2014;
  static constexpr int yearsAhead = 2;

 protected:
  void aboutToShow() override;

 private:
  double addAiringBoxes(platform::Group& content);
  double addInfoLines(platform::Group& content, double top);
  double addPicker(double top);
  void placePicker();
  void onAiringTouch(std::size_t index);
  void onSet();

  std::shared_ptr<platform::ScrollView> scroll_;
  std::vector<TickBox> airings_;
  std::shared_ptr<platform::TextObject> adBreaks_;
  std::shared_ptr<platform::TextObject> showLength_;
  std::shared_ptr<platform::PickerWheel> picker_;
  platform::Point pickerPlace_;  // in the scroll view's content
};

}  // namespace app::setting
