/*
 * Works out from the app clock how many samples have played by now; each take hands over the
 * stretch since the last one.
 */
#include "platform/core/played_capture.h"

#include <algorithm>

namespace platform {

bool PlayedCapture::start() {
  if (!started_) started_ = clock_();
  capturing_ = true;
  // Samples that played while capture was stopped are skipped, not delivered late.
  taken_ = playedTo();
  return true;
}

std::size_t PlayedCapture::playedTo() const {
  const Millis elapsed = clock_() - *started_;
  // At 8000 samples a second, 250 ms gives 2000.
  return static_cast<std::size_t>(elapsed * sound_->sampleRate / 1000);
}

void PlayedCapture::take(std::vector<float>& out) {
  out.clear();
  if (!capturing_) return;
  const std::size_t to = playedTo();
  const std::size_t end = sound_->samples.size();
  const auto begin = sound_->samples.begin();
  if (taken_ < end) {
    out.assign(begin + static_cast<std::ptrdiff_t>(taken_),
               begin + static_cast<std::ptrdiff_t>(std::min(to, end)));
  }
  // Past the sound's end this pads with silence.
  out.resize(to - taken_, 0.0f);
  taken_ = to;
}

}  // namespace platform
