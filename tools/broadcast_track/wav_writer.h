// Writes mono 16-bit PCM WAV files.
#pragma once

#include <span>
#include <string>

namespace broadcast_track {

// False when the file cannot be written whole.
bool writeWav(const std::string& path, std::span<const float> samples, int sampleRate);

}  // namespace broadcast_track
