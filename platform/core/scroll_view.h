// A vertical scroll view: a clipped window onto taller content that follows a dragging finger.
// A child (a picture in a list) hands it a touch once the finger has moved more than 5 units,
// so a press that turns into a drag scrolls instead of acting. While the content is longer
// than the view, a scroll bar at its right edge tells where the window stands: it shows when
// the list appears and while it moves, and fades out soon after, as phone systems draw it.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/display.h"
#include "platform/core/input.h"
#include "platform/core/scope.h"
#include "platform/core/timers.h"

namespace platform {

class Engine;

class ScrollView : public Group {
 public:
  static constexpr double handOverDistance = 5;
  static constexpr double barWidth = 6;
  static constexpr double barMargin = 3;     // from the view's right, top and bottom edges
  static constexpr double barShortest = 40;  // however long the content
  static constexpr Millis barFadeDelay = 500;
  static constexpr Millis barFadeTime = 300;

  // The view's top-left corner is at (left, top) of its parent, its size width × height.
  ScrollView(Engine& engine, double left, double top, double width, double height);

  Group& content() { return *content_; }
  // The height of the scrolled content, including any empty space after it. Content longer
  // than the view shows the scroll bar for a moment.
  void setScrollHeight(double height);
  double scrollHeight() const { return scrollHeight_; }
  void scrollToTop();
  // A mouse wheel or touchpad turn: the content moves up by `dy`, within its bounds.
  void scrollBy(double dy);
  // Empty space a drag may reveal above and below the content (a form pushed up by hand).
  void setMargins(double top, double bottom);
  // Moves the content so that `offset` is at the top, within the content and its margins.
  void scrollTo(double offset);
  // Moves the content to `offset` over `time` ms, easing out; a finger or another scroll
  // stops it where it is.
  void scrollTo(double offset, Millis time);
  // The offset scrollTo would settle at.
  double clamped(double offset) const;
  // Called whenever the content has moved, by a finger, a wheel or the owner.
  void onScroll(std::function<void()> listener) { onScroll_ = std::move(listener); }
  // The window's height.
  double height() const { return height_; }
  // How far the content has moved up, 0 at the top.
  double scrollOffset() const { return -content_->y; }
  // The scroll bar; not visible while the content fits the view, clear while it rests.
  const RectShape& scrollBar() const { return *bar_; }

  // Whether a touch has moved far enough from where it began to become a drag.
  static bool movedEnough(const TouchEvent& event);
  // Takes over a touch that began on a child: the scroll view now follows that finger, as a
  // drag beginning at the touch's current point.
  void takeFocus(const TouchEvent& event);

 private:
  bool onTouch(const TouchEvent& event);
  void startDrag(const TouchEvent& event);
  void moveTo(double offset);
  void placeBar();
  // Shows the bar at once; unless a finger still holds the list, it fades after a moment.
  void showBar();

  Engine& engine_;
  Scope scope_;
  std::shared_ptr<RectShape> surface_;
  std::shared_ptr<Group> content_;
  std::shared_ptr<RectShape> bar_;
  double height_;
  double scrollHeight_ = 0;
  double topMargin_ = 0;
  double bottomMargin_ = 0;
  double dragStartY_ = 0;
  double offsetAtStart_ = 0;
  bool dragging_ = false;
  TimerHandle glide_;
  std::function<void()> onScroll_;
};

}  // namespace platform
