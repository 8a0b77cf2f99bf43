// An image-sheet button: frame 1 at rest, frame 2 while pressed, frame 3 (where the sheet has
// one) when disabled. It acts when a touch that began on it ends on it.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/display.h"
#include "platform/core/input.h"

namespace platform {

struct ButtonSpec {
  std::string id;
  std::shared_ptr<const ImageSheet> sheet;
  double x = 0;
  double y = 0;
  double width = 0;  // 0: the frame's own size
  double height = 0;
  std::function<void()> onPress;
  std::function<void()> onRelease;
  // Called when the button turns to its pressed look (true) and back (false), for a label on
  // it that changes with the button.
  std::function<void(bool pressed)> onPressedLook;
};

class Button : public SpriteObject {
 public:
  Button(Input& input, ButtonSpec spec);

  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }

 private:
  bool onTouch(const TouchEvent& event);
  int restFrame() const;
  int pressedFrame() const;
  void show(int shownFrame);

  Input& input_;
  ButtonSpec spec_;
  bool enabled_ = true;
  bool pressed_ = false;
};

}  // namespace platform
