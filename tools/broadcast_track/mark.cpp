/*
 * Mixes time-code tones into a block of samples and works out how loud they should be. addMark
 * turns show seconds into frames of consecutive tones, and addTone adds each tone to what the
 * buffer already holds. rms has to be taken before mixing, or the tones count towards the level
 * that toneAmplitude starts from.
 */
#include "tools/broadcast_track/mark.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/time_code.h"

namespace broadcast_track {

namespace tc = platform::time_code;

namespace {

// Each tone fades in and out over 5 ms, so switching tones makes no click a child could hear.
constexpr double rampSeconds = 0.005;

// Phase and fade count from the tone's own start, so a tone cut by the buffer's edge keeps its
// shape: a start of -100 begins at i = 100, written to sample 0.
void addTone(std::span<float> samples, long start, long length, double hz, int sampleRate,
             float amplitude) {
  const long ramp = std::lround(rampSeconds * sampleRate);
  const double step = 2 * std::numbers::pi * hz / sampleRate;
  const long from = std::max(0L, -start);
  const long to = std::min(length, static_cast<long>(samples.size()) - start);
  for (long i = from; i < to; ++i) {
    const long edge = std::min(i, length - 1 - i);
    const double fade =
        edge >= ramp ? 1.0
                     : 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(edge) / ramp);
    samples[static_cast<std::size_t>(start + i)] +=
        static_cast<float>(amplitude * fade * std::sin(step * static_cast<double>(i)));
  }
}

}  // namespace

void addMark(std::span<float> samples, int sampleRate, int airing, double from, float amplitude) {
  const long symbol = std::lround(tc::symbolSeconds * sampleRate);
  const double end = from + static_cast<double>(samples.size()) / sampleRate;
  // The floor keeps any tail of a frame begun before the buffer: from 12.5 gives second 12 and, at
  // 48000, a frameStart of -24000.
  for (int second = std::max(0, static_cast<int>(std::floor(from))); second < end; ++second) {
    const tc::Mark mark{airing, second};
    if (!tc::carries(mark)) break;
    const long frameStart = std::lround((second - from) * sampleRate);
    const tc::FrameTones tones = tc::frameTones(mark);
    for (int s = 0; s < tc::frameSymbols; ++s) {
      addTone(samples, frameStart + s * symbol, symbol, tc::toneHz(tones[s]), sampleRate,
              amplitude);
    }
  }
}

double rms(std::span<const float> samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (const float x : samples) sum += static_cast<double>(x) * x;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// A sine's peak is sqrt2 times its rms: 0.2 at -20 dB gives 0.2 * 0.1 * 1.414, about 0.028.
float toneAmplitude(double rms, double decibels) {
  return static_cast<float>(rms * std::pow(10.0, decibels / 20) * std::numbers::sqrt2);
}

}  // namespace broadcast_track
