#include "tools/assetgen/sounds.h"

#include <algorithm>

#include "tools/assetgen/sound_recipes.h"

namespace assetgen::sound {

namespace {

// A short fade at the very end, so a sound cut at its catalog length never clicks.
void fadeOut(Samples& samples) {
  const std::size_t fade = std::min(samples.size(), samplesFor(0.01));
  for (std::size_t i = 0; i < fade; ++i) {
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

}  // namespace

std::optional<Samples> synthesise(std::string_view path, double seconds) {
  Samples samples(samplesFor(seconds), 0.0f);
  if (const auto effect = effects().find(path); effect != effects().end()) {
    effect->second(samples);
    normalise(samples, 0.9);
  } else if (const auto tune = tunes().find(path); tune != tunes().end()) {
    composeTune(samples, tune->second);
    normalise(samples, 0.85);
  } else {
    return std::nullopt;
  }
  fadeOut(samples);
  return samples;
}

int bitrateFor(double seconds) {
  return seconds > 10 ? 32 : 48;
}

}  // namespace assetgen::sound
