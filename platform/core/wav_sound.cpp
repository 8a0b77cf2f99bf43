/*
 * Turns the bytes of a RIFF/WAVE file into mono float samples. The reader walks the chunks in file
 * order, remembers the format it meets and, at the first data chunk, decodes each frame and
 * averages its channels. The format must come before the data, or nothing is returned.
 */
#include "platform/core/wav_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Goes from the last byte down, so the first ends up lowest: 44 AC gives 0xAC44, or 44100.
std::uint32_t little(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

struct Format {
  int encoding = 0;  // 1 PCM, 3 float
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

bool readable(const Format& f) {
  return f.channels >= 1 && f.channels <= 8 && f.sampleRate > 0 &&
         ((f.encoding == 1 && (f.bits == 16 || f.bits == 24)) || (f.encoding == 3 && f.bits == 32));
}

float sampleAt(std::string_view data, std::size_t at, const Format& f) {
  if (f.encoding == 3) {
    const std::uint32_t raw = little(data, at, 4);
    float value = 0;
    std::memcpy(&value, &raw, sizeof value);
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  }
  const int shift = 32 - f.bits;
  // The left shift brings the sample's sign to bit 31 and the right shift copies it down: 16-bit
  // 0x8000 becomes -32768, then -1.0.
  const auto value = static_cast<std::int32_t>(little(data, at, f.bits / 8) << shift) >> shift;
  return static_cast<float>(value) / static_cast<float>(1 << (f.bits - 1));
}

}  // namespace

std::optional<WavSound> readWav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  std::optional<Format> format;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = little(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within bytes.size(), so this subtraction cannot wrap.
    if (size > bytes.size() - body) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      format = Format{static_cast<int>(little(bytes, body, 2)),
                      static_cast<int>(little(bytes, body + 2, 2)),
                      static_cast<int>(little(bytes, body + 4, 4)),
                      static_cast<int>(little(bytes, body + 14, 2))};
    } else if (id == "data") {
      if (!format || !readable(*format)) return std::nullopt;
      const std::size_t frameBytes = static_cast<std::size_t>(format->channels * format->bits / 8);
      // The division drops an incomplete last frame; readable has ruled out a zero frameBytes.
      WavSound sound{format->sampleRate, std::vector<float>(size / frameBytes)};
      for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < format->channels; ++c) {
          sum += sampleAt(bytes,
                          body + i * frameBytes + static_cast<std::size_t>(c * format->bits / 8),
                          *format);
        }
        sound.samples[i] = sum / static_cast<float>(format->channels);
      }
      return sound;
    }
    // A chunk of odd size is followed by a padding byte that its size leaves out.
    at = body + size + (size % 2);
  }
  return std::nullopt;
}

}  // namespace platform
