// The simulator's microphone with --microphone default: the machine's capture device through
// SDL, at 48 kHz mono (SDL converts whatever the device gives). The samples wait in memory for
// the next frame only, at most two seconds of them; nothing is written anywhere.
#pragma once

#include <SDL.h>

#include <mutex>
#include <vector>

#include "platform/core/microphone.h"

namespace platform::desktop {

class SdlCapture : public Capture {
 public:
  static constexpr int rate = 48000;

  ~SdlCapture() override;
  int sampleRate() const override { return rate; }
  bool start() override;
  void stop() override;
  void take(std::vector<float>& out) override;

 private:
  static void arrived(void* self, Uint8* bytes, int length);

  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;
  std::vector<float> waiting_;
};

}  // namespace platform::desktop
