/*
 * Runs timed changes of display fields. Each tween waits in a list until its start time, records
 * its from and to values on the first advance after that, and is then written on each advance
 * until its progress reaches 1. Completions are gathered during the pass and called last, so they
 * see a finished list.
 */
#include "platform/core/tweens.h"

#include <algorithm>

namespace platform {

namespace {

double ease(Easing easing, double t) {
  switch (easing) {
    case Easing::linear:
      return t;
    case Easing::inQuad:
      return t * t;
    case Easing::outQuad:
      return t * (2 - t);
    case Easing::inOutQuad:
      // The halves meet at 0.5: both formulas give 0.5 there, and t = 0.75 gives -1 + 2.5 * 0.75 =
      // 0.875.
      return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

}  // namespace

TweenHandle Tweens::to(Millis now, const DisplayPtr& object, TweenSpec spec, Scope::Token owner) {
  Tween tween{.id = nextId_++,
              .object = object,
              .spec = std::move(spec),
              .start = now,
              .owner = std::move(owner)};
  tween.start += tween.spec.delay;
  tweens_.push_back(std::move(tween));
  return TweenHandle{tweens_.back().id};
}

void Tweens::cancel(TweenHandle handle) {
  // Fields keep the values they last had. A default handle matches nothing, because ids start at
  // 1.
  std::erase_if(tweens_, [&](const Tween& t) { return t.id == handle.id; });
}

void Tweens::cancelAll(const DisplayObject& object) {
  std::erase_if(tweens_, [&](const Tween& t) {
    auto locked = t.object.lock();
    return !locked || locked.get() == &object;
  });
}

void Tweens::begin(Tween& tween, DisplayObject& object) {
  const TweenSpec& s = tween.spec;
  auto add = [&](const std::optional<double>& value, double& field) {
    // The target is a raw pointer into the object, so it may be written only while advance holds
    // the object's lock.
    if (value) tween.properties.push_back({&field, field, s.delta ? field + *value : *value});
  };
  add(s.x, object.x);
  add(s.y, object.y);
  add(s.alpha, object.alpha);
  add(s.xScale, object.xScale);
  add(s.yScale, object.yScale);
  add(s.rotation, object.rotation);
  tween.started = true;
}

void Tweens::advance(Millis now) {
  std::vector<std::pair<std::function<void()>, Scope::Token>> completions;
  std::vector<Tween> running;
  // Emptying the member first lets the loop put back just the tweens that go on.
  running.swap(tweens_);
  for (auto& tween : running) {
    auto object = tween.object.lock();
    if (!object || !alive(tween.owner)) continue;
    if (now < tween.start) {
      tweens_.push_back(std::move(tween));
      continue;
    }
    // Starting values are read here, after the delay, so changes made meanwhile count.
    if (!tween.started) begin(tween, *object);
    const double t = tween.spec.time <= 0 ? 1.0
                                          : std::clamp(static_cast<double>(now - tween.start) /
                                                           static_cast<double>(tween.spec.time),
                                                       0.0, 1.0);
    const double k = ease(tween.spec.easing, t);
    for (auto& p : tween.properties) *p.target = p.from + (p.to - p.from) * k;
    if (t >= 1.0) {
      if (tween.spec.onComplete)
        completions.emplace_back(std::move(tween.spec.onComplete), tween.owner);
    } else {
      tweens_.push_back(std::move(tween));
    }
  }
  // An earlier completion may close the owner of a later one (a scene change does).
  callAlive(completions);
}

}  // namespace platform
