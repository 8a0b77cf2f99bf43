/*
 * Turns one touch into a tap or a drag: pressed_ is set at the start, and whichever comes first, a
 * far enough move or the end, clears it and decides the outcome.
 */
#include "platform/core/scroll_button.h"

namespace platform {

ScrollButton::ScrollButton(Input& input, std::shared_ptr<const ImageSheet> pictures,
                           OnCancel onCancel, std::function<void()> onTap)
    : SpriteObject(std::move(pictures)),
      input_(input),
      onCancel_(onCancel),
      onTap_(std::move(onTap)) {
  touch = [this](const TouchEvent& event) { return onTouch(event); };
}

ScrollView* ScrollButton::enclosingScrollView() const {
  for (Group* up = parent(); up != nullptr; up = up->parent()) {
    if (auto* scroll = dynamic_cast<ScrollView*>(up)) return scroll;
  }
  return nullptr;
}

bool ScrollButton::onTouch(const TouchEvent& event) {
  switch (event.phase) {
    case TouchPhase::began:
      pressed_ = true;
      frame = 2;
      input_.setFocus(this, event.touchId);
      break;
    case TouchPhase::moved:
      frame = 1;
      // Either axis counts, and exactly 5 units is still a press: from (100, 100) a move to (105,
      // 100) keeps it, one to (106, 100) hands it over.
      if (pressed_ && ScrollView::movedEnough(event)) {
        pressed_ = false;
        if (ScrollView* scroll = enclosingScrollView()) scroll->takeFocus(event);
      }
      break;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
      // After a hand-over the end must neither tap nor clear the focus the scroll view now holds.
      if (!pressed_) break;
      pressed_ = false;
      input_.setFocus(nullptr, event.touchId);
      frame = 1;
      if (event.phase == TouchPhase::cancelled && onCancel_ == OnCancel::ignore) break;
      if (onTap_) onTap_();
      break;
  }
  return true;
}

}  // namespace platform
