#include "platform/core/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace platform {

ScrollView::ScrollView(Engine& engine, double left, double top, double width, double height)
    : engine_(engine), height_(height), scrollHeight_(height) {
  x = left;
  y = top;
  clip = Rect{0, 0, width, height};
  // A clear surface under the content catches drags that start between the children.
  surface_ = insert(std::make_shared<RectShape>(width, height));
  surface_->anchorX = surface_->anchorY = 0;
  surface_->fill = {1, 1, 1, 0};
  surface_->touch = [this](const TouchEvent& event) { return onTouch(event); };
  content_ = insert(std::make_shared<Group>());
  bar_ = insert(std::make_shared<RectShape>(barWidth, barShortest));
  bar_->anchorX = bar_->anchorY = 0;
  bar_->x = width - barMargin - barWidth;
  bar_->fill = {0, 0, 0, 0.45};
  bar_->cornerRadius = barWidth / 2;
  bar_->alpha = 0;
  placeBar();
}

void ScrollView::setScrollHeight(double height) {
  scrollHeight_ = std::max(height, 0.0);
  scrollTo(scrollOffset());
  showBar();
}

void ScrollView::scrollToTop() {
  scrollTo(0);
}

void ScrollView::scrollBy(double dy) {
  scrollTo(scrollOffset() + dy);
  showBar();
}

void ScrollView::setMargins(double top, double bottom) {
  topMargin_ = std::max(top, 0.0);
  bottomMargin_ = std::max(bottom, 0.0);
  scrollTo(scrollOffset());
}

double ScrollView::clamped(double offset) const {
  const double furthest = std::max(0.0, scrollHeight_ + bottomMargin_ - height_);
  return std::clamp(offset, -topMargin_, furthest);
}

void ScrollView::scrollTo(double offset) {
  engine_.cancel(glide_);
  moveTo(offset);
}

void ScrollView::scrollTo(double offset, Millis time) {
  engine_.cancel(glide_);
  const double from = scrollOffset();
  const double to = clamped(offset);
  if (from == to) return;
  const int steps =
      std::max(1, static_cast<int>(std::lround(time * Engine::framesPerSecond / 1000)));
  glide_ = engine_.every(
      time / steps, steps,
      [this, from, to, steps](int step) {
        const double t = static_cast<double>(step) / steps;
        moveTo(from + (to - from) * (1 - (1 - t) * (1 - t)));
      },
      scope_);
}

void ScrollView::moveTo(double offset) {
  const double before = content_->y;
  content_->y = -clamped(offset);
  placeBar();
  if (content_->y != before && onScroll_) onScroll_();
}

void ScrollView::placeBar() {
  const double furthest = scrollHeight_ - height_;
  bar_->isVisible = furthest > 0;
  if (!bar_->isVisible) return;
  // The bar is to the track what the window is to the content, and moves along it likewise.
  const double track = height_ - 2 * barMargin;
  bar_->height = std::clamp(track * height_ / scrollHeight_, std::min(barShortest, track), track);
  // In a margin the bar stays at the end of its track.
  const double along = std::clamp(scrollOffset() / furthest, 0.0, 1.0);
  bar_->y = barMargin + (track - bar_->height) * along;
}

void ScrollView::showBar() {
  if (!bar_->isVisible) return;
  engine_.tweens().cancelAll(*bar_);
  bar_->alpha = 1;
  if (!dragging_) {
    engine_.tween(bar_, {.time = barFadeTime, .delay = barFadeDelay, .alpha = 0}, scope_);
  }
}

bool ScrollView::movedEnough(const TouchEvent& event) {
  return std::abs(event.x - event.xStart) > handOverDistance ||
         std::abs(event.y - event.yStart) > handOverDistance;
}

void ScrollView::takeFocus(const TouchEvent& event) {
  // The drag begins where the finger is now, so the list does not jump by the distance the
  // press had already moved.
  startDrag(event);
}

void ScrollView::startDrag(const TouchEvent& event) {
  engine_.input().setFocus(surface_.get(), event.touchId);
  dragging_ = true;
  dragStartY_ = event.y;
  offsetAtStart_ = scrollOffset();
}

bool ScrollView::onTouch(const TouchEvent& event) {
  switch (event.phase) {
    case TouchPhase::began:
      startDrag(event);
      break;
    case TouchPhase::moved:
      if (dragging_) {
        scrollTo(offsetAtStart_ - (event.y - dragStartY_));
        showBar();
      }
      break;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
      // A drag that moved the list lets its bar fade; a mere tap leaves it as it was.
      if (dragging_ && bar_->alpha > 0) {
        dragging_ = false;
        showBar();
      }
      dragging_ = false;
      engine_.input().setFocus(nullptr, event.touchId);
      break;
  }
  return true;
}

}  // namespace platform
