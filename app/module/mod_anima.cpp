/*
 * Moves display objects in two independent ways: an oscillation stepped by a repeating timer, and
 * entrances made of short tweens run one after another. Starting the oscillation records the
 * target's values, and later steps work out scale, rotation and place from that record and the
 * engine clock. An entrance first sets the target to its starting place or scale, then hands its
 * legs to a chain that continues from each tween's completion. When both are asked for, the
 * oscillation starts first, so it records the place the target had before the entrance moved it.
 */
#include "app/module/mod_anima.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace app::mod_anima {

namespace {

// A "shift" entrance: where the target starts, off screen, and the places of its three tweens
// relative to where it was.
struct Shift {
  std::string_view name;
  bool horizontal;
  double side;  // +1: beyond the far edge (right or bottom); -1: beyond the near one
  double overshoot;
  double swingBack;
  platform::Millis firstTime;
};

// With "shift.left" a target whose home is x = 300 enters from the right, runs to 270, swings back
// to 310 and settles at 300.
constexpr Shift shifts[] = {
    {"shift.left", true, +1, -30, +10, 200},
    {"shift.right", true, -1, +30, -10, 200},
    {"shift.up", false, -1, -30, +10, 150},
    {"shift.down", false, +1, +30, -10, 150},
};

constexpr platform::Millis settleTime = 150;

// Runs the tweens one after the other, each starting when the one before has ended.
void chain(platform::Engine& engine, const platform::Scope& owner,
           const platform::DisplayPtr& target, std::vector<platform::TweenSpec> legs) {
  if (legs.empty()) return;
  platform::TweenSpec first = legs.front();
  legs.erase(legs.begin());
  first.easing = platform::Easing::outQuad;
  // The remaining legs travel inside the callback, and the empty list ends the chain. Engine and
  // owner are held by reference, so both must outlive the tweens.
  first.onComplete = [&engine, &owner, target, rest = std::move(legs)] {
    chain(engine, owner, target, rest);
  };
  engine.tween(target, std::move(first), owner);
}

// The last leg ends at scale 1.0 whatever scale the target had before.
std::vector<platform::TweenSpec> grow(platform::DisplayObject& target) {
  target.xScale = target.yScale = 0.1;
  return {{.time = 200, .xScale = 1.2, .yScale = 1.2}, {.time = 100, .xScale = 1.0, .yScale = 1.0}};
}

platform::TweenSpec along(bool horizontal, double value, platform::Millis time) {
  platform::TweenSpec spec{.time = time};
  (horizontal ? spec.x : spec.y) = value;
  return spec;
}

std::vector<platform::TweenSpec> shift(const Shift& how, platform::DisplayObject& target,
                                       const platform::Engine& engine) {
  const platform::Rect screen = engine.viewport().visibleContent();
  const platform::Size content = engine.content();
  const platform::Rect box = target.localBox();
  double& place = how.horizontal ? target.x : target.y;
  // Home must be read before the next statement overwrites the place, since all three legs are
  // measured from it. With content 640 wide, a screen.x of 0 and a box 100 wide, "shift.left"
  // starts at 740 and "shift.right" at -740.
  const double home = place;
  place = how.side * (how.horizontal ? content.width + screen.x + box.width
                                     : content.height + screen.y + box.height);
  return {along(how.horizontal, home + how.overshoot, how.firstTime),
          along(how.horizontal, home + how.swingBack, settleTime),
          along(how.horizontal, home, settleTime)};
}

}  // namespace

Animation::Animation(platform::Engine& engine, const platform::Scope& owner,
                     platform::DisplayPtr target, Params params)
    : animaTarget(std::move(target)), animaParams(params), engine_(engine), owner_(owner.token()) {}

Animation::~Animation() {
  // The timer's callback holds a bare `this`, so it must not outlive the object.
  timerScope_.close();
}

void Animation::startAnimation() {
  // A restart drops the running timer first, so two never step the same target. The values
  // recorded next are the current ones, even in mid-swing.
  stopAnimation();
  const platform::DisplayObject& t = *animaTarget;
  original = {t.alpha, t.xScale, t.yScale, t.rotation, t.x, t.y};
  firings_ = 0;
  animaTimer = engine_.every(
      1, platform::Timers::forever, [this](int) { step(); }, timerScope_);
}

void Animation::stopAnimation() {
  engine_.cancel(animaTimer);
  timerScope_.close();
}

void Animation::step() {
  if (!platform::alive(owner_)) return stopAnimation();
  const platform::Millis t = engine_.now();
  // The first two firings only set the times, and the second overwrites the first. If it comes at
  // 5000 with a delay of 100 and a duration of 300, movement begins at 5100 and the first step
  // after 5400 stops the timer.
  if (++firings_ <= 2) {
    startTime_ = t;
    endTime_ = t + static_cast<platform::Millis>(animaParams.delay + animaParams.duration);
    return;
  }
  // A frequency of 0 gives no phase to swing by, so the target is left as it is.
  if (t - startTime_ >= animaParams.delay && animaParams.frequency != 0) {
    // The phase follows the engine clock, not the time since the start, so the first moving step
    // may fall anywhere in the swing. A frequency of 100 gives a full swing about every 628 ms.
    const double phase = static_cast<double>(t) / animaParams.frequency;
    const double s = std::sin(phase);
    const double c = std::cos(phase);
    const Params& p = animaParams;
    platform::DisplayObject& target = *animaTarget;
    // Alpha adds to its current value at each step, unlike the others, and the clamp keeps it
    // within 0 to 1.
    if (p.alphaRange) target.alpha = std::clamp(target.alpha + s * *p.alphaRange, 0.0, 1.0);
    if (p.xScaleRange) target.xScale = original.origXScale + s * *p.xScaleRange;
    if (p.yScaleRange) target.yScale = original.origYScale + s * *p.yScaleRange;
    if (p.rotationRange) target.rotation = original.origRot + s * *p.rotationRange;
    if (p.xRange) target.x = original.origX + s * *p.xRange;
    // The cosine puts y a quarter swing away from x, so equal ranges on both carry the target
    // round a circle.
    if (p.yRange) target.y = original.origY + c * *p.yRange;
  }
  if (animaParams.duration > 0 && endTime_ < t) stopAnimation();
}

bool runEntrance(platform::Engine& engine, const platform::Scope& owner,
                 const platform::DisplayPtr& target, std::string_view entrance) {
  if (entrance == "grow") {
    chain(engine, owner, target, grow(*target));
    return true;
  }
  const auto* how = std::find_if(std::begin(shifts), std::end(shifts),
                                 [entrance](const Shift& s) { return s.name == entrance; });
  if (how == std::end(shifts)) return false;
  chain(engine, owner, target, shift(*how, *target, engine));
  return true;
}

std::unique_ptr<Animation> createAnimation(platform::Engine& engine, const platform::Scope& owner,
                                           platform::DisplayPtr target, Params params,
                                           bool startNow,
                                           std::optional<std::string_view> entrance) {
  auto animation = std::make_unique<Animation>(engine, owner, target, params);
  if (startNow) animation->startAnimation();
  if (entrance) runEntrance(engine, owner, target, *entrance);
  return animation;
}

}  // namespace app::mod_anima
