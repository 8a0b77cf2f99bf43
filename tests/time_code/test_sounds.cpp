/*
 * Makes the test sounds by simple filtering and seeded noise, so each run gives the same samples.
 * The room simulation first limits the sound to a speaker's band, then adds early echoes and a
 * reverb tail, both made from that limited sound, and last lays noise under the sum, because the
 * noise level is measured from it. The babble is added to whatever the buffer already holds and
 * draws on the caller's noise source, whose state moves on with each sample.
 */
#include "tests/time_code/test_sounds.h"

#include <array>
#include <cmath>
#include <numbers>

#include "tools/broadcast_track/mark.h"

namespace time_code_test {

// A 32-bit xorshift step. A state of zero would stay zero for good, so the seed must not be zero.
// Dividing by 2^31 and taking off 1 maps the state to -1..1: 2^30 gives -0.5.
float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

namespace {

// The factor of a one-pole filter with its corner at `hz`.
float pole(double hz, int sampleRate) {
  // At 44100 Hz, a corner of 150 Hz gives about 0.979 and one of 17000 Hz about 0.089.
  return static_cast<float>(std::exp(-2 * std::numbers::pi * hz / sampleRate));
}

std::vector<float> speakerBand(std::span<const float> sound, int sampleRate) {
  std::vector<float> out(sound.size());
  const float low = pole(150, sampleRate);
  const float high = pole(17000, sampleRate);
  float lowState = 0;
  float highState = 0;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    // Taking this low-passed signal away from the input leaves what lies above 150 Hz; the second
    // filter then rolls off the top.
    lowState = low * lowState + (1 - low) * sound[i];
    highState = high * highState + (1 - high) * (sound[i] - lowState);
    out[i] = highState;
  }
  return out;
}

// A small Schroeder reverb: four feedback combs in parallel, their sum through two all-passes.
std::vector<float> reverbTail(std::span<const float> sound, int sampleRate) {
  constexpr std::array<double, 4> combSeconds = {0.0297, 0.0371, 0.0411, 0.0437};
  constexpr double tailSeconds = 0.3;
  std::vector<float> wet(sound.size(), 0.0f);
  for (const double seconds : combSeconds) {
    const auto delay = static_cast<std::size_t>(seconds * sampleRate);
    // Chosen so that the echoes have fallen to a thousandth, 60 dB, after 0.3 s whatever the
    // comb's delay: 0.0297 s gives about 0.505 a round.
    const auto gain = static_cast<float>(std::pow(0.001, seconds / tailSeconds));
    std::vector<float> line(delay, 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) {
      // The line is a ring: the slot holds what was written one delay ago, so it must be read
      // before it is overwritten.
      const float y = line[i % delay];
      line[i % delay] = sound[i] + gain * y;
      wet[i] += y / 4;
    }
  }
  for (const double seconds : {0.005, 0.0017}) {
    const auto delay = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<float> line(delay, 0.0f);
    for (std::size_t i = 0; i < wet.size(); ++i) {
      const float delayed = line[i % delay];
      const float in = wet[i] + 0.7f * delayed;
      line[i % delay] = in;
      wet[i] = delayed - 0.7f * in;
    }
  }
  return wet;
}

}  // namespace

std::vector<float> throughRoom(std::span<const float> sound, int sampleRate, double snrDecibels) {
  const std::vector<float> direct = speakerBand(sound, sampleRate);
  const std::vector<float> tail = reverbTail(direct, sampleRate);
  constexpr std::array<std::pair<double, float>, 3> reflections = {
      {{0.007, 0.5f}, {0.013, 0.35f}, {0.023, 0.25f}}};
  std::vector<float> out(direct);
  for (const auto& [seconds, gain] : reflections) {
    const auto delay = static_cast<std::size_t>(seconds * sampleRate);
    // Reads from direct, not out, so that reflections do not echo each other. Starting at the
    // delay keeps the index from going below zero.
    for (std::size_t i = delay; i < out.size(); ++i) out[i] += gain * direct[i - delay];
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.3f * tail[i];
  // White noise of the given level under the room's sound; its power is a third of the
  // square of its peak.
  const double noiseRms = broadcast_track::rms(out) * std::pow(10.0, -snrDecibels / 20);
  // For 10 dB this is about 0.316 * 1.732 = 0.548 times the sound's RMS.
  const auto noiseGain = static_cast<float>(noiseRms * std::sqrt(3.0));
  Noise noise(7);
  for (float& x : out) x += noiseGain * noise.next();
  return out;
}

void addSpeechLike(std::span<float> out, int sampleRate, Noise& noise, float level) {
  const float voicedPole = pole(800, sampleRate);
  const auto pitchPeriod = static_cast<std::size_t>(sampleRate / 140);
  float voiced = 0;
  float previous = 0;
  float envelope = 0;
  bool hiss = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Syllables at about 4 Hz, a consonant hiss at the start of every other one; the envelope
    // moves slowly, so it is worked out every 32 samples.
    if (i % 32 == 0) {
      const double syllables = static_cast<double>(i) / sampleRate * 4.2;
      const double syllable = syllables - std::floor(syllables);
      envelope = static_cast<float>(std::pow(std::sin(std::numbers::pi * syllable), 2));
      hiss = syllable < 0.25 && static_cast<long>(syllables) % 2 == 0;
    }
    const float white = noise.next();
    voiced = voicedPole * voiced + (1 - voicedPole) * white;
    const float pitch = i % pitchPeriod < pitchPeriod / 2 ? 1.0f : -1.0f;
    // The difference of neighbouring noise samples favours high frequencies, which makes the hiss.
    const float hissing = white - previous;
    previous = white;
    out[i] += level * (envelope * (2.4f * pitch * std::abs(voiced) + 0.8f * voiced) +
                       (hiss ? 0.8f * hissing : 0.0f));
  }
}

}  // namespace time_code_test
