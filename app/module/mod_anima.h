// The animation controller (module.mod_anima): makes a display object oscillate about the
// values it had when started, and runs the entrances that bring an object onto the screen
// with a bounce ("grow", "shift.left", "shift.right", "shift.up", "shift.down").
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/display.h"
#include "platform/core/scope.h"
#include "platform/core/timers.h"

namespace platform {
class Engine;
}

namespace app::mod_anima {

struct Params {
  double duration = 300;  // ms the oscillation runs after its delay; 0 runs until stopped
  double frequency = 0;   // the phase is the running time in ms divided by it, in radians
  double delay = 0;       // ms before the oscillation moves the target
  std::optional<double> alphaRange;
  std::optional<double> xScaleRange;
  std::optional<double> yScaleRange;
  std::optional<double> rotationRange;  // degrees
  std::optional<double> xRange;
  std::optional<double> yRange;
};

// The target's values when the oscillation started; it swings about them.
struct Original {
  double origAlpha = 1;
  double origXScale = 1;
  double origYScale = 1;
  double origRot = 0;
  double origX = 0;
  double origY = 0;
};

class Animation {
 public:
  // The oscillation runs only while `owner` (a scene's scope) lives.
  Animation(platform::Engine& engine, const platform::Scope& owner, platform::DisplayPtr target,
            Params params);
  ~Animation();
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // Stores the target's values, then steps the oscillation every millisecond.
  void startAnimation();
  // The target keeps the values of the last step.
  void stopAnimation();
  bool running() const { return static_cast<bool>(animaTimer); }

  const platform::DisplayPtr animaTarget;
  const Params animaParams;
  platform::TimerHandle animaTimer;
  Original original;

 private:
  void step();

  platform::Engine& engine_;
  platform::Scope::Token owner_;
  platform::Scope timerScope_;
  int firings_ = 0;
  platform::Millis startTime_ = 0;
  platform::Millis endTime_ = 0;
};

// Makes a controller; starts it when `startNow` is set, and runs the named entrance at once.
std::unique_ptr<Animation> createAnimation(platform::Engine& engine, const platform::Scope& owner,
                                           platform::DisplayPtr target, Params params = {},
                                           bool startNow = false,
                                           std::optional<std::string_view> entrance = std::nullopt);

// Runs an entrance on `target`; false for a name that is none of the five.
bool runEntrance(platform::Engine& engine, const platform::Scope& owner,
                 const platform::DisplayPtr& target, std::string_view entrance);

}  // namespace app::mod_anima
