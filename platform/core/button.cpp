/*
 * Turns touches into frame changes and callbacks. The constructor copies the spec's place and size
 * into the display object and installs onTouch as its listener. A touch then moves through began,
 * moved and ended or cancelled, with pressed_ telling whether a press is under way.
 */
#include "platform/core/button.h"

namespace platform {

Button::Button(Input& input, ButtonSpec spec)
    : SpriteObject(spec.sheet), input_(input), spec_(std::move(spec)) {
  id = spec_.id;
  x = spec_.x;
  y = spec_.y;
  width = spec_.width;
  height = spec_.height;
  touch = [this](const TouchEvent& event) { return onTouch(event); };
}

int Button::restFrame() const {
  // Frames count from 1, so a sheet of two has no frame 3 and a disabled button stays on frame 1.
  const bool hasLockedFrame = sheet && sheet->frames.size() >= 3;
  return !enabled_ && hasLockedFrame ? 3 : 1;
}

int Button::pressedFrame() const {
  return sheet && sheet->frames.size() >= 2 ? 2 : 1;
}

void Button::show(int shownFrame) {
  // The look counts as pressed only while pressed_ is set, so callers change pressed_ before or
  // after this call with care: onTouch sets it before showing the pressed frame and clears it
  // after showing the rest frame, or onPressedLook would miss the change.
  const bool wasPressedLook = frame == pressedFrame() && pressed_;
  frame = shownFrame;
  const bool pressedLook = frame == pressedFrame() && pressed_;
  if (pressedLook != wasPressedLook && spec_.onPressedLook) spec_.onPressedLook(pressedLook);
}

void Button::setEnabled(bool enabled) {
  enabled_ = enabled;
  const bool wasPressed = pressed_;
  pressed_ = false;
  frame = restFrame();
  if (wasPressed && spec_.onPressedLook) spec_.onPressedLook(false);
}

bool Button::onTouch(const TouchEvent& event) {
  if (!enabled_) return true;
  const bool inside = contentBox().contains({event.x, event.y});
  switch (event.phase) {
    case TouchPhase::began:
      pressed_ = true;
      show(pressedFrame());
      input_.setFocus(this, event.touchId);
      if (spec_.onPress) spec_.onPress();
      break;
    case TouchPhase::moved:
      if (pressed_) show(inside ? pressedFrame() : 1);
      break;
    case TouchPhase::ended:
    case TouchPhase::cancelled: {
      input_.setFocus(nullptr, event.touchId);
      show(restFrame());
      const bool act = pressed_ && inside && event.phase == TouchPhase::ended;
      // Cleared before onRelease runs, so that a setEnabled call in that callback does not report
      // the end of the press a second time.
      pressed_ = false;
      if (act && spec_.onRelease) spec_.onRelease();
      break;
    }
  }
  return true;
}

}  // namespace platform
