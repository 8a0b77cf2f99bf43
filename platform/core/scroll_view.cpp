#include "platform/core/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace platform {

ScrollView::ScrollView(Input& input, double left, double top, double width, double height)
    : input_(input), height_(height), scrollHeight_(height) {
  x = left;
  y = top;
  clip = Rect{0, 0, width, height};
  // A clear surface under the content catches drags that start between the children.
  surface_ = insert(std::make_shared<RectShape>(width, height));
  surface_->anchorX = surface_->anchorY = 0;
  surface_->fill = {1, 1, 1, 0};
  surface_->touch = [this](const TouchEvent& event) { return onTouch(event); };
  content_ = insert(std::make_shared<Group>());
}

void ScrollView::setScrollHeight(double height) {
  scrollHeight_ = std::max(height, 0.0);
  scrollTo(scrollOffset());
}

void ScrollView::scrollToTop() {
  scrollTo(0);
}

void ScrollView::scrollTo(double offset) {
  const double furthest = std::max(0.0, scrollHeight_ - height_);
  content_->y = -std::clamp(offset, 0.0, furthest);
}

bool ScrollView::movedEnough(const TouchEvent& event) {
  return std::abs(event.x - event.xStart) > handOverDistance ||
         std::abs(event.y - event.yStart) > handOverDistance;
}

void ScrollView::takeFocus(const TouchEvent& event) {
  input_.setFocus(surface_.get(), event.touchId);
  // The drag begins where the finger is now, so the list does not jump by the distance the
  // press had already moved.
  dragging_ = true;
  dragStartY_ = event.y;
  offsetAtStart_ = scrollOffset();
}

bool ScrollView::onTouch(const TouchEvent& event) {
  switch (event.phase) {
    case TouchPhase::began:
      input_.setFocus(surface_.get(), event.touchId);
      dragging_ = true;
      dragStartY_ = event.y;
      offsetAtStart_ = scrollOffset();
      break;
    case TouchPhase::moved:
      if (dragging_) scrollTo(offsetAtStart_ - (event.y - dragStartY_));
      break;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
      dragging_ = false;
      input_.setFocus(nullptr, event.touchId);
      break;
  }
  return true;
}

}  // namespace platform
