// A vertical scroll view: a clipped window onto taller content that follows a dragging finger.
// A child (a picture in a list) hands it a touch once the finger has moved more than 5 units,
// so a press that turns into a drag scrolls instead of acting.
#pragma once

#include <memory>

#include "platform/core/display.h"
#include "platform/core/input.h"

namespace platform {

class ScrollView : public Group {
 public:
  static constexpr double handOverDistance = 5;

  // The view's top-left corner is at (left, top) of its parent, its size width × height.
  ScrollView(Input& input, double left, double top, double width, double height);

  Group& content() { return *content_; }
  // The height of the scrolled content, including any empty space after it.
  void setScrollHeight(double height);
  double scrollHeight() const { return scrollHeight_; }
  void scrollToTop();
  // A mouse wheel or touchpad turn: the content moves up by `dy`, within its bounds.
  void scrollBy(double dy) { scrollTo(scrollOffset() + dy); }
  // How far the content has moved up, 0 at the top.
  double scrollOffset() const { return -content_->y; }

  // Whether a touch has moved far enough from where it began to become a drag.
  static bool movedEnough(const TouchEvent& event);
  // Takes over a touch that began on a child: the scroll view now follows that finger, as a
  // drag beginning at the touch's current point.
  void takeFocus(const TouchEvent& event);

 private:
  bool onTouch(const TouchEvent& event);
  void scrollTo(double offset);

  Input& input_;
  std::shared_ptr<RectShape> surface_;
  std::shared_ptr<Group> content_;
  double height_;
  double scrollHeight_ = 0;
  double dragStartY_ = 0;
  double offsetAtStart_ = 0;
  bool dragging_ = false;
};

}  // namespace platform
