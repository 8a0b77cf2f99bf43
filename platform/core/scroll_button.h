// An image-sheet button inside a scroll view's content (a thumbnail in a list). A press shows
// frame 2; any move shows frame 1 again, and once the finger is more than 5 units from where
// it began the button gives the touch up to the scroll view as a drag and does not act.
// Otherwise the touch's end is a tap, and so is its cancellation by the system when the button
// is made so (a thumbnail that opens a list acts; a quiz answer must not be given by an
// interruption).
#pragma once

#include <functional>
#include <memory>

#include "platform/core/display.h"
#include "platform/core/input.h"
#include "platform/core/scroll_view.h"

namespace platform {

class ScrollButton : public SpriteObject {
 public:
  enum class OnCancel { tap, ignore };

  ScrollButton(Input& input, std::shared_ptr<const ImageSheet> pictures, OnCancel onCancel,
               std::function<void()> onTap);

 private:
  bool onTouch(const TouchEvent& event);

  // The scroll view whose content holds the button, if any.
  ScrollView* enclosingScrollView() const;

  Input& input_;
  OnCancel onCancel_;
  std::function<void()> onTap_;
  bool pressed_ = false;
};

}  // namespace platform
