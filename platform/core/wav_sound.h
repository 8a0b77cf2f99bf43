// Reads a WAV file's sound as mono samples: PCM of 16 or 24 bits or 32-bit float, any number of
// channels (mixed down). The simulator and headless runs play one to the microphone.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct WavSound {
  int sampleRate = 0;
  std::vector<float> samples;  // mono, -1..1
};

// Nothing when the bytes are no such WAV file (cut short, another format, no sound data).
std::optional<WavSound> readWav(std::string_view bytes);

}  // namespace platform
