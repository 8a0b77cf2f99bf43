// Tweens move display properties over app-clock time, with a completion callback (the
// engine's transitions). A tween whose object or owner has gone is dropped silently.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/display.h"
#include "platform/core/scope.h"
#include "platform/core/timers.h"

namespace platform {

enum class Easing { linear, outQuad, inQuad, inOutQuad };

struct TweenSpec {
  Millis time = 500;
  Millis delay = 0;
  Easing easing = Easing::linear;
  std::optional<double> x, y, alpha, xScale, yScale, rotation;
  // When set, the values are added to the starting ones instead of replacing them.
  bool delta = false;
  std::function<void()> onComplete;
};

struct TweenHandle {
  std::uint64_t id = 0;
};

class Tweens {
 public:
  TweenHandle to(Millis now, const DisplayPtr& object, TweenSpec spec, Scope::Token owner);
  void cancel(TweenHandle handle);
  void cancelAll(const DisplayObject& object);
  // Moves every tween to `now`; completions run after all values are set.
  void advance(Millis now);
  bool idle() const { return tweens_.empty(); }

 private:
  struct Property {
    double* target = nullptr;
    double from = 0;
    double to = 0;
  };
  struct Tween {
    std::uint64_t id = 0;
    std::weak_ptr<DisplayObject> object;
    TweenSpec spec;
    Millis start = 0;
    bool started = false;
    std::vector<Property> properties;
    Scope::Token owner;
  };
  static void begin(Tween& tween, DisplayObject& object);
  std::vector<Tween> tweens_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
