// The microphone of the simulator and the headless runs when given a WAV file: the file plays
// as if a TV in the room played it. It starts when the microphone first opens and runs on with
// the app clock from then on, heard or not (a TV does not wait for the phone); after its end
// the room is silent.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/microphone.h"
#include "platform/core/timers.h"
#include "platform/core/wav_sound.h"

namespace platform {

class PlayedCapture : public Capture {
 public:
  PlayedCapture(std::shared_ptr<const WavSound> sound, std::function<Millis()> clock)
      : sound_(std::move(sound)), clock_(std::move(clock)) {}

  int sampleRate() const override { return sound_->sampleRate; }
  bool start() override;
  void stop() override { capturing_ = false; }
  void take(std::vector<float>& out) override;

 private:
  std::size_t playedTo() const;

  std::shared_ptr<const WavSound> sound_;
  std::function<Millis()> clock_;
  std::optional<Millis> started_;
  std::size_t taken_ = 0;
  bool capturing_ = false;
};

}  // namespace platform
