/*
 * Renders notes, glides and noise by adding samples into the caller's buffer, so overlapping
 * sounds mix by plain summing. Each adder turns start and length into sample positions, advances a
 * phase, delay line or filter one sample at a time, and scales the result by the gain and the
 * envelope's level. The release lengthens a sound beyond its nominal length. Sums may exceed 1
 * until normalise runs, so it belongs after all the adding. Random generators are created from
 * seeds inside the calls, so no state passes from one call to the next.
 */
#include "tools/assetgen/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::sound {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

double level(const Envelope& e, double t, double length) {
  auto held = [&](double at) {
    if (at < e.attack) return at / e.attack;
    if (at < e.attack + e.decay) return 1 - (1 - e.sustain) * (at - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < length) return held(t);
  const double fade = 1 - (t - length) / e.release;
  // The fade starts from the level reached at the note's end, not from the sustain level, so a
  // note shorter than its attack and decay releases without a jump.
  return fade <= 0 ? 0 : held(length) * fade;
}

// Sums sine partials of strength 1/k. A square with count 5 uses partials 1, 3 and 5; keeping the
// count low keeps high notes below half the sample rate, beyond which partials would fold back as
// false tones.
double harmonics(double phase, int count, bool oddOnly) {
  double sum = 0;
  for (int k = 1; k <= count; ++k) {
    if (oddOnly && k % 2 == 0) continue;
    sum += std::sin(twoPi * phase * k) / k;
  }
  return sum;
}

// One sample of a waveform at `phase` (cycles) and time `t` since the note began.
double wave(Wave w, double phase, double t) {
  switch (w) {
    case Wave::sine:
      return std::sin(twoPi * phase);
    case Wave::triangle: {
      const double p = phase - std::floor(phase);
      // Runs from 1 at p = 0 down to -1 at p = 0.5 and back.
      return 4 * std::abs(p - 0.5) - 1;
    }
    case Wave::square:
      return harmonics(phase, 5, true) * 0.9;
    case Wave::saw:
      return harmonics(phase, 6, false) * 0.6;
    case Wave::marimba:
      return (std::sin(twoPi * phase) + 0.3 * std::sin(twoPi * phase * 4) * std::exp(-t * 40)) *
             std::exp(-t * 7);
    // The overtone at 2.76 times the pitch is not a whole multiple, which gives the metallic ring.
    // It fades faster than the fundamental, on top of the envelope.
    case Wave::bell:
      return (std::sin(twoPi * phase) + 0.45 * std::sin(twoPi * phase * 2.76) * std::exp(-t * 5)) *
             std::exp(-t * 2.5);
    // addNote hands plucks to addPluck before it gets here; a glide with this wave adds silence.
    case Wave::pluck:
      return 0;
  }
  return 0;
}

void addPluck(Samples& out, const Voice& voice, double start, double length, double frequency,
              double gain) {
  // Karplus-Strong: a noise burst circulating in a delay line one period long, averaged
  // each pass, sounds like a plucked string.
  const std::size_t period = std::max<std::size_t>(2, std::lround(sampleRate / frequency));
  // The whole-sample period rounds the pitch: 440 Hz gives 50 samples, which sound at 441 Hz.
  std::vector<double> line(period);
  Random random(static_cast<std::uint32_t>(frequency * 1000) + 17);
  for (auto& v : line) v = random.between(-1, 1);
  const std::size_t first = samplesFor(start);
  const std::size_t count = samplesFor(length + voice.envelope.release);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const std::size_t at = i % period;
    const double value = line[at];
    // Averaging dulls the high partials first, and the factor 0.996 makes the string die away even
    // where neighbours are equal.
    line[at] = 0.5 * (value + line[(at + 1) % period]) * 0.996;
    const double t = double(i) / sampleRate;
    out[first + i] += static_cast<float>(value * gain * level(voice.envelope, t, length));
  }
}

}  // namespace

std::size_t samplesFor(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

std::uint32_t Random::next() {
  // Zero would stay zero through all three shifts, which is why the constructor replaces a zero
  // seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

double Random::unit() {
  return next() / 4294967296.0;
}

int Random::below(int count) {
  return count <= 0 ? 0 : static_cast<int>(unit() * count);
}

double Random::between(double low, double high) {
  return low + (high - low) * unit();
}

double midiToHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

void addNote(Samples& out, const Voice& voice, double start, double length, double frequency,
             double gain) {
  if (voice.wave == Wave::pluck) return addPluck(out, voice, start, length, frequency, gain);
  const std::size_t first = samplesFor(start);
  const std::size_t count = samplesFor(length + voice.envelope.release);
  double phase = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = double(i) / sampleRate;
    const double vibrato = 1 + voice.vibratoDepth * std::sin(twoPi * voice.vibratoRate * t);
    // Phase is accumulated sample by sample, so a changing frequency bends the wave without
    // breaks.
    phase += frequency * vibrato / sampleRate;
    out[first + i] +=
        static_cast<float>(wave(voice.wave, phase, t) * gain * level(voice.envelope, t, length));
  }
}

void addGlide(Samples& out, Wave w, double start, double length, double from, double to,
              double gain, const Envelope& envelope) {
  const std::size_t first = samplesFor(start);
  const std::size_t count = samplesFor(length + envelope.release);
  double phase = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = double(i) / sampleRate;
    // Capped at 1 so that the release stays on the target pitch.
    const double progress = std::min(1.0, t / length);
    // Equal times cover equal musical intervals: 130 to 45 Hz passes about 76 Hz halfway. Both
    // ends must be above zero.
    phase += from * std::pow(to / from, progress) / sampleRate;
    out[first + i] += static_cast<float>(wave(w, phase, t) * gain * level(envelope, t, length));
  }
}

void addNoise(Samples& out, double start, double length, double gain, const Envelope& envelope,
              const Noise& noise) {
  Random random(noise.seed);
  const std::size_t first = samplesFor(start);
  const std::size_t count = samplesFor(length + envelope.release);
  double low = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = double(i) / sampleRate;
    const double progress = std::min(1.0, t / length);
    const double cutoff = noise.cutoffFrom * std::pow(noise.cutoffTo / noise.cutoffFrom, progress);
    // The share of the distance to the new sample that the filter covers in one step: about 0.57
    // at 3000 Hz, nearer 1 for higher cutoffs.
    const double k = 1 - std::exp(-twoPi * cutoff / sampleRate);
    const double white = random.between(-1, 1);
    low += k * (white - low);
    const double value = noise.highPass ? white - low : low;
    out[first + i] += static_cast<float>(value * gain * level(envelope, t, length));
  }
}

void normalise(Samples& samples, double peak) {
  float loudest = 0;
  for (float& s : samples) {
    s = static_cast<float>(std::tanh(s));
    loudest = std::max(loudest, std::abs(s));
  }
  // A silent or empty buffer stays as it is, which also avoids dividing by zero.
  if (loudest <= 0) return;
  const float scale = static_cast<float>(peak / loudest);
  for (float& s : samples) s *= scale;
}

}  // namespace assetgen::sound
