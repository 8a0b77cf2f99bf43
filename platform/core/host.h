// What a backend (a host) must provide to the engine. The desktop simulator and the headless
// runner implement it; a phone port would too. Nothing else in the engine knows the host.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/geometry.h"
#include "platform/core/timers.h"

namespace platform {

class Host {
 public:
  virtual ~Host() = default;
  // Milliseconds since the app started.
  virtual Millis appMillis() const = 0;
  // The phone's wall clock: UTC seconds since 1970, as its owner has set it.
  virtual std::int64_t utcSeconds() const = 0;
  // How far the tester has moved the world's time from the real clock since the app started
  // (the simulator's clock keys, headless virtual time running ahead of real time). A server's
  // clock runs on real time, so the network adds this to every answer's Date; a phone's host
  // has nothing to add.
  virtual std::int64_t worldShiftSeconds() const { return 0; }
  virtual AudioDevice& audioDevice() = 0;
  // Opens an http or https address in the system browser (already checked by the engine).
  virtual void openBrowser(const std::string& url) = 0;
  virtual void quit() = 0;
  virtual bool networkConnected() const = 0;
  // The hardware volume keys, passed on by the app.
  virtual void changeSystemVolume(int step) = 0;
  virtual void setStatusBarHidden(bool hidden) = 0;
};

}  // namespace platform
