// Hears the show's time code in microphone samples: the airing and the show second, or nothing.
// Portable and deterministic; the microphone service feeds it and nothing else keeps the samples.
#pragma once

#include <array>
#include <complex>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/time_code.h"

namespace platform::time_code {

// A position heard: the airing and the show second at the last sample fed.
struct Heard {
  int airing = 0;
  double second = 0;
};

class Detector {
 public:
  // `sampleRate` must be one that `supportedRate` accepts.
  explicit Detector(int sampleRate);

  // Takes the next samples (mono, -1..1). Returns the position at their end when a frame was
  // heard in them, else nothing.
  std::optional<Heard> feed(std::span<const float> samples);
  // Forgets every sample fed so far (listening starts again).
  void reset();

 private:
  using Tones = std::array<float, toneCount>;
  void endBlock();
  void checkFrame();

  int sampleRate_;
  int blockLength_;
  Tones twoCos_{};
  Tones cos_{};
  Tones sin_{};
  // The Goertzel state of the block being filled.
  Tones s1_{};
  Tones s2_{};
  int filled_ = 0;
  std::int64_t blocks_ = 0;
  std::int64_t samples_ = 0;
  // Per block: each tone's complex amplitude, and the energy of each tone over the symbol
  // whose analysis ends with that block.
  std::vector<std::array<std::complex<float>, toneCount>> amplitudes_;
  std::vector<Tones> symbolEnergies_;
  std::optional<Mark> mark_;
  std::int64_t markStart_ = 0;
  bool heardNow_ = false;
};

}  // namespace platform::time_code
