// The microphone, for one use: hearing the show's time code. The host's capture gives samples;
// the service feeds them straight to the detector and keeps none of them: no sample is
// recorded, stored, logged or sent. It listens only while the system's permission is granted.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/permissions.h"
#include "platform/core/scope.h"
#include "platform/core/time_code_detector.h"

namespace platform {

// A host's microphone capture: mono samples (-1..1) at a rate the detector supports.
class Capture {
 public:
  virtual ~Capture() = default;
  virtual int sampleRate() const = 0;
  // Starts capturing; false when the device cannot be opened.
  virtual bool start() = 0;
  virtual void stop() = 0;
  // Replaces `out` with the samples captured since the last call.
  virtual void take(std::vector<float>& out) = 0;
};

class Microphone {
 public:
  static constexpr const char* permissionKind = "microphone";

  explicit Microphone(Permissions& permissions) : permissions_(permissions) {}

  // Backends: the device's capture, before the app starts. None set: the device has no
  // microphone, and listening hears nothing.
  void setCapture(std::unique_ptr<Capture> capture) { capture_ = std::move(capture); }

  // Starts listening for the time code: `heard` runs on the event thread, while `owner` is open,
  // for each frame heard, with the position at the newest sample. False, and nothing starts,
  // unless the permission is granted and the device's capture starts.
  bool listen(std::function<void(const time_code::Heard&)> heard, Scope::Token owner);
  void stop();
  bool listening() const { return listening_; }

  // The engine's frame: hands what was captured to the detector, then forgets it. True when a
  // position was heard (its listener may have changed the screen).
  bool frame();

 private:
  Permissions& permissions_;
  std::unique_ptr<Capture> capture_;
  std::optional<time_code::Detector> detector_;
  std::function<void(const time_code::Heard&)> heard_;
  Scope::Token owner_;
  std::vector<float> samples_;
  bool listening_ = false;
};

}  // namespace platform
