// Timers on the app clock: one-off, N times or for ever; pause, resume, cancel. A handle is
// safe to cancel twice or after its timer has fired. Due timers fire in due order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/scope.h"

namespace platform {

using Millis = std::int64_t;

struct TimerHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Timers {
 public:
  static constexpr int forever = 0;

  // Calls `action` every `delay` ms, `iterations` times (forever = 0), while `owner` lives.
  // The action receives the 1-based count of the firing.
  TimerHandle every(Millis now, Millis delay, int iterations, std::function<void(int)> action,
                    Scope::Token owner);
  TimerHandle after(Millis now, Millis delay, std::function<void()> action, Scope::Token owner);

  void cancel(TimerHandle& handle);
  void pause(TimerHandle handle, Millis now);
  void resume(TimerHandle handle, Millis now);
  bool active(TimerHandle handle) const;

  // Fires every timer due at or before `now`, earliest first; returns how many fired.
  int fireDue(Millis now);

 private:
  struct Timer {
    Millis due = 0;
    Millis delay = 0;
    int remaining = 0;  // forever when 0
    int fired = 0;
    std::function<void(int)> action;
    Scope::Token owner;
    bool paused = false;
    Millis leftWhenPaused = 0;
  };
  std::map<std::uint64_t, Timer> timers_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
