// A small deterministic synthesiser: notes with envelopes, pitch glides and filtered noise,
// mixed into a mono buffer at 22050 Hz. Every random choice comes from a seeded generator.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen::sound {

inline constexpr int sampleRate = 22050;

using Samples = std::vector<float>;

// Seconds as a sample count.
std::size_t samplesFor(double seconds);

enum class Wave { sine, triangle, square, saw, marimba, bell, pluck };

// Attack, decay and release in seconds; sustain is a level 0..1 held until the note ends.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.6;
  double release = 0.08;
};

struct Voice {
  Wave wave = Wave::sine;
  Envelope envelope;
  double vibratoDepth = 0;  // fraction of the frequency
  double vibratoRate = 5;   // Hz
};

// A fixed-seed random source (xorshift), the same numbers on every machine and run.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
  std::uint32_t next();
  double unit();         // 0 <= x < 1
  int below(int count);  // 0 <= n < count
  double between(double low, double high);

 private:
  std::uint32_t state_;
};

double midiToHz(double note);

// Adds a note that starts at `start` seconds, holds `length` seconds and then releases.
// Samples beyond the end of the buffer are dropped.
void addNote(Samples& out, const Voice& voice, double start, double length, double frequency,
             double gain);

// Adds a tone whose pitch moves exponentially from `from` to `to` Hz over `length` seconds.
void addGlide(Samples& out, Wave wave, double start, double length, double from, double to,
              double gain, const Envelope& envelope);

// Adds white noise through a one-pole low-pass filter whose cutoff moves from `cutoffFrom`
// to `cutoffTo` Hz; `highPass` keeps what the filter removes instead.
struct Noise {
  double cutoffFrom = 4000;
  double cutoffTo = 4000;
  bool highPass = false;
  std::uint32_t seed = 1;
};
void addNoise(Samples& out, double start, double length, double gain, const Envelope& envelope,
              const Noise& noise);

// Scales to the given peak after a gentle soft clip, so loud mixes never wrap.
void normalise(Samples& samples, double peak);

}  // namespace assetgen::sound
