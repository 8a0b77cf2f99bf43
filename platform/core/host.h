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
  // The wall clock: UTC seconds since 1970.
  virtual std::int64_t utcSeconds() const = 0;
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
