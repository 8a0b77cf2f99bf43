// Pieces shared by the operator screens: their backdrop and title bar, the tick boxes with
// their labels, and the wide button with an embossed label.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "platform/core/button.h"
#include "platform/core/display.h"
#include "platform/core/scroll_view.h"

namespace app::setting {

// Empty space kept under the last control of a scrolling screen.
constexpr double spaceAfterContent = 88;

// The background `assets/main_bg.png` and the title bar with `title`; its close button (iOS
// and the simulator) calls `onBack`.
void addBackdrop(App& app, platform::Group& view, const std::string& title,
                 std::function<void()> onBack);

// A vertical scroll view under the title bar, 640 wide, down to the bottom of the content.
std::shared_ptr<platform::ScrollView> addScrollArea(App& app, platform::Group& view);

// A tick box (`assets/check_box.png`: frame 1 unticked, 2 ticked) with its label to the right.
// A touch that begins on the box or on its label calls `onTouch`; the owner decides what the
// touch does to the box.
class TickBox {
 public:
  struct Spec {
    std::string id;
    std::string text;
    double textSize = 40;
    double x = 0;  // the box's centre
    double y = 0;
    std::function<void()> onTouch;
  };
  TickBox(platform::Group& parent, Spec spec);

  bool ticked() const { return box_->frame == 2; }
  void setTicked(bool ticked) { box_->frame = ticked ? 2 : 1; }
  platform::TextObject& label() { return *label_; }

 private:
  std::shared_ptr<platform::SpriteObject> box_;
  std::shared_ptr<platform::TextObject> label_;
};

// A touch listener for `object` that runs `action` when a touch that began on it ends on it.
platform::DisplayObject::TouchListener actOnRelease(App& app, platform::DisplayObject& object,
                                                    std::function<void()> action);

// The wide button `assets/normal_btn.png` (560 × 100) with a label of size 45, embossed, brown
// at rest and white while pressed; `onRelease` runs when a touch that began on it ends on it.
std::shared_ptr<platform::Group> wideButton(App& app, const std::string& id,
                                            const std::string& text, double x, double y,
                                            std::function<void()> onRelease);

}  // namespace app::setting
