/*
 * Builds a stretch of an endless loop of six tunes, 64 seconds apiece. Each output sample is
 * placed on the loop's timeline, which picks the tune and the spot in it. One synthesised tune is
 * held at a time and replaced when the index changes.
 */
#include "tools/broadcast_track/programme.h"

#include <array>
#include <cmath>
#include <string_view>

#include "tools/assetgen/sounds.h"

namespace broadcast_track {

namespace {

constexpr double tuneSeconds = 64;
constexpr std::array<std::string_view, 6> tunes = {
    "assets/sounds/app_background.mp3",   "assets/sounds/game_background.mp3",
    "assets/sounds/game1_background.mp3", "assets/sounds/game2_background.mp3",
    "assets/sounds/game3_background.mp3", "assets/sounds/game4_background.mp3"};
// The tunes are mastered near full scale; a programme leaves room for the mark.
constexpr float programmeGain = 0.5f;

}  // namespace

std::vector<float> programme(int sampleRate, double skip, double seconds) {
  std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f);
  const double ratio = static_cast<double>(assetgen::sound::sampleRate) / sampleRate;
  // An index no tune has, so the first sample forces a synthesis.
  std::size_t tune = tunes.size();
  assetgen::sound::Samples samples;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double at = skip + static_cast<double>(i) / sampleRate;
    // Second 130 falls in tune 2, and second 400 wraps round to 6 % 6 = 0.
    const auto index = static_cast<std::size_t>(at / tuneSeconds) % tunes.size();
    if (index != tune) {
      tune = index;
      samples = *assetgen::sound::synthesise(tunes[tune], tuneSeconds);
    }
    // Linear interpolation from the synthesiser's rate to the track's.
    const double position = std::fmod(at, tuneSeconds) * sampleRate * ratio;
    const auto left = static_cast<std::size_t>(position);
    // The tune's last sample has no right neighbour to blend with, so the output keeps its initial
    // zero there.
    if (left + 1 >= samples.size()) continue;
    const auto part = static_cast<float>(position - static_cast<double>(left));
    out[i] = programmeGain * (samples[left] * (1 - part) + samples[left + 1] * part);
  }
  return out;
}

}  // namespace broadcast_track
