// Sounds for the detector's tests: a living room between the TV and the phone, speech-like
// babble and plain noise. Deterministic: every random number comes from a fixed seed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace time_code_test {

// A fixed-seed noise source.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  // White noise, -1..1.
  float next();

 private:
  std::uint32_t state_;
};

// The sound as a phone across the room hears it: a TV speaker's band (150 Hz to about 17 kHz,
// rolling off above), three early reflections and a short reverb tail (about 0.3 s), then
// white noise `snrDecibels` under the result.
std::vector<float> throughRoom(std::span<const float> sound, int sampleRate, double snrDecibels);

// Babble with the rhythm of speech: voiced syllables about four a second and hissing
// consonants whose noise reaches into the mark's band.
void addSpeechLike(std::span<float> out, int sampleRate, Noise& noise, float level);

}  // namespace time_code_test
