/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * go.
 */
#include "tools/broadcast_track/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace broadcast_track {

namespace {

// Low byte first, as WAV wants: 44100 (0xAC44) in 4 bytes goes out as 44 AC 00 00.
void put(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

void putText(std::vector<char>& out, const char* text) {
  out.insert(out.end(), text, text + 4);
}

}  // namespace

bool writeWav(const std::string& path, std::span<const float> samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  putText(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
  put(out, 36 + dataBytes, 4);
  putText(out, "WAVE");
  putText(out, "fmt ");
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, 1, 2);  // mono
  put(out, static_cast<std::uint32_t>(sampleRate), 4);
  put(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  put(out, 2, 2);
  put(out, 16, 2);
  putText(out, "data");
  put(out, dataBytes, 4);
  for (const float x : samples) {
    // Clamping before scaling keeps the value within 16 bits, so 1.2 becomes 32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767));
    put(out, static_cast<std::uint16_t>(value), 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open or write leaves the stream in error, and the flush brings out failures still
  // waiting in its buffer.
  return static_cast<bool>(file.flush());
}

}  // namespace broadcast_track
