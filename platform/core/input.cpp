/*
 * Routes touches, scrolls, keys and accelerometer events to their listeners. A touch passes from
 * deliverTouch through admits to dispatch, which offers it to the overlay, then to the object
 * holding its focus, then down the hit list until a listener takes it. The record kept in touches_
 * until the touch ends or is cancelled gives later phases the start point, the focus and whether
 * the overlay took it.
 */
#include "platform/core/input.h"

#include "platform/core/scroll_view.h"

namespace platform {

namespace {

// The group must have a clip, which callers test first. With a box starting at x = -20, a point 30
// units from its corner is at 10 in the clip's space.
bool insideClip(const Group& group, Point point) {
  const Rect& c = *group.clip;
  const Point origin = group.toLocal(point);
  // toLocal measures from the group's box corner; the clip is in the group's own space.
  const Rect box = group.childrenBox();
  return c.contains({origin.x + box.x, origin.y + box.y});
}

// Goes from the last child to the first and into a group before testing the group itself, so hits
// come out topmost first. A clip shuts out a group's children, not the group's own box.
void collectHits(const Group& group, Point point, std::vector<DisplayPtr>& hits) {
  const auto& children = group.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const DisplayPtr& child = *it;
    if (!child->takesHits()) continue;
    if (child->kind() == DisplayKind::group) {
      const auto& inner = static_cast<const Group&>(*child);
      if (!inner.clip || insideClip(inner, point)) collectHits(inner, point, hits);
    }
    if (child->touch && child->contentBox().contains(point)) hits.push_back(child);
  }
}

}  // namespace

bool Input::covers(const DisplayObject& object, Point point) {
  if (!object.contentBox().contains(point)) return false;
  for (const Group* group = object.parent(); group != nullptr; group = group->parent()) {
    if (group->clip && !insideClip(*group, point)) return false;
  }
  return true;
}

std::vector<DisplayPtr> Input::hitTest(Point point) const {
  std::vector<DisplayPtr> hits;
  collectHits(root_, point, hits);
  return hits;
}

bool Input::deliverScroll(Point point, double dy) {
  if (blocked_) return false;
  for (const DisplayPtr& hit : hitTest(point)) {
    // The hit is often something inside the scroll view, so the search climbs through its parents.
    for (DisplayObject* object = hit.get(); object != nullptr; object = object->parent()) {
      if (auto* view = dynamic_cast<ScrollView*>(object)) {
        view->scrollBy(dy);
        return true;
      }
    }
  }
  return false;
}

// Without multitouch a second finger is refused while the first is down. Its later phases are
// dropped too, even once the first has lifted, because its id was never recorded.
bool Input::admits(const TouchEvent& event) {
  if (multitouch_ || touches_.contains(event.touchId)) return true;
  return event.phase == TouchPhase::began && touches_.empty();
}

void Input::deliverTouch(TouchEvent event) {
  if (!admits(event)) return;
  Tracked& tracked = touches_[event.touchId];
  // A fresh record, so no focus or overlay mark carries over from an earlier touch with the same
  // id.
  if (event.phase == TouchPhase::began) tracked = Tracked{{}, event.x, event.y, false};
  event.xStart = tracked.xStart;
  event.yStart = tracked.yStart;
  dispatch(event, tracked);
  if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
    touches_.erase(event.touchId);
  }
}

void Input::dispatch(TouchEvent& event, Tracked& tracked) {
  if (event.phase == TouchPhase::began && overlay_ && overlay_(event)) {
    tracked.overlay = true;
    return;
  }
  if (tracked.overlay) {
    // The answer no longer matters: a touch the overlay took at its start stays with it to the
    // end.
    if (overlay_) overlay_(event);
    return;
  }
  // The focus is weak: if the object is gone, the touch falls back to the hit test.
  if (auto focus = tracked.focus.lock()) {
    event.target = focus.get();
    if (focus->touch) focus->touch(event);
    return;
  }
  if (blocked_) return;
  for (const DisplayPtr& hit : hitTest({event.x, event.y})) {
    event.target = hit.get();
    // The listener may remove the object; keep it alive for the call.
    DisplayPtr keep = hit;
    if (keep->touch(event)) return;
  }
}

void Input::setFocus(DisplayObject* object, int touchId) {
  auto found = touches_.find(touchId);
  if (found == touches_.end()) return;
  if (object == nullptr) {
    found->second.focus.reset();
  } else {
    found->second.focus = object->weak_from_this();
  }
}

bool Input::deliverKey(const KeyEvent& event) {
  return keyHandler_ && keyHandler_(event);
}

void Input::addAccelerometerListener(AccelerometerListener listener, Scope::Token owner) {
  accelerometer_.emplace_back(std::move(listener), std::move(owner));
}

void Input::deliverAccelerometer(const AccelerometerEvent& event) {
  callAlive(accelerometer_, event);
}

}  // namespace platform
