#include "platform/core/time_code_detector.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace platform::time_code {

namespace {

constexpr int blocksPerFrame = frameSymbols * blocksPerSymbol;
// Blocks kept: a whole frame and some room.
constexpr int keptBlocks = 128;
static_assert(keptBlocks > blocksPerFrame);
// A symbol is read over its last four blocks: its first block still holds the echo of the
// symbol before it in a room.
constexpr int readBlocks = blocksPerSymbol - 1;
// The sync is heard when its tones hold on average this share of the band's energy.
constexpr float syncShare = 0.4f;
// Wrong symbols a frame may have and still be read.
constexpr int maxWrongSymbols = 4;
// Quieter than this (a tone's amplitude) is taken as no sound at all.
constexpr float quietest = 1e-4f;

// One Goertzel filter per tone over the samples. This loop runs for every microphone sample; it
// touches only the span and the three arrays it is given, so it is left out of the sanitizers'
// checks, which would otherwise keep it from running in vector registers.
[[gnu::no_sanitize("address", "undefined")]] void runFilters(
    std::span<const float> samples, const std::array<float, toneCount>& twoCos,
    std::array<float, toneCount>& a, std::array<float, toneCount>& b) {
  const float* c = twoCos.data();
  float* s1 = a.data();
  float* s2 = b.data();
  for (const float x : samples) {
    for (int k = 0; k < toneCount; ++k) {
      const float next = x + c[k] * s1[k] - s2[k];
      s2[k] = s1[k];
      s1[k] = next;
    }
  }
}

}  // namespace

Detector::Detector(int sampleRate)
    : sampleRate_(sampleRate),
      blockLength_(sampleRate / 100),
      amplitudes_(keptBlocks),
      symbolEnergies_(keptBlocks) {
  assert(supportedRate(sampleRate));
  for (int k = 0; k < toneCount; ++k) {
    const double w = 2 * std::numbers::pi * toneHz(k) / sampleRate;
    twoCos_[k] = static_cast<float>(2 * std::cos(w));
    cos_[k] = static_cast<float>(std::cos(w));
    sin_[k] = static_cast<float>(std::sin(w));
  }
}

void Detector::reset() {
  s1_ = {};
  s2_ = {};
  filled_ = 0;
  blocks_ = 0;
  samples_ = 0;
  mark_.reset();
}

std::optional<Heard> Detector::feed(std::span<const float> samples) {
  heardNow_ = false;
  std::size_t at = 0;
  while (at < samples.size()) {
    const std::size_t take =
        std::min(static_cast<std::size_t>(blockLength_ - filled_), samples.size() - at);
    runFilters(samples.subspan(at, take), twoCos_, s1_, s2_);
    filled_ += static_cast<int>(take);
    samples_ += static_cast<std::int64_t>(take);
    at += take;
    if (filled_ == blockLength_) endBlock();
  }
  if (!heardNow_) return std::nullopt;
  return Heard{mark_->airing,
               mark_->second + static_cast<double>(samples_ - markStart_) / sampleRate_};
}

// Every tone makes whole cycles in a block, so the amplitudes of consecutive blocks add up
// in phase: four blocks give a symbol's amplitude with a 25 Hz resolution.
void Detector::endBlock() {
  const auto slot = static_cast<std::size_t>(blocks_ % keptBlocks);
  for (int k = 0; k < toneCount; ++k) {
    amplitudes_[slot][k] = {s1_[k] - cos_[k] * s2_[k], sin_[k] * s2_[k]};
  }
  s1_ = {};
  s2_ = {};
  filled_ = 0;
  if (blocks_ + 1 >= readBlocks) {
    for (int k = 0; k < toneCount; ++k) {
      std::complex<float> sum;
      for (int back = 0; back < readBlocks; ++back) {
        sum += amplitudes_[static_cast<std::size_t>((blocks_ - back) % keptBlocks)][k];
      }
      symbolEnergies_[slot][k] = std::norm(sum);
    }
  }
  ++blocks_;
  if (blocks_ >= blocksPerFrame) checkFrame();
}

// Reads the frame that would have started blocksPerFrame blocks ago: its sync must stand out
// in every sync symbol before its code is read.
void Detector::checkFrame() {
  const std::int64_t start = blocks_ - blocksPerFrame;
  const auto energies = [&](int symbol) -> const Tones& {
    const std::int64_t last = start + symbol * blocksPerSymbol + blocksPerSymbol - 1;
    return symbolEnergies_[static_cast<std::size_t>(last % keptBlocks)];
  };
  const float amplitude = quietest * readBlocks * blockLength_ / 2;
  const float floor = amplitude * amplitude;
  // A room's echoes can cancel one tone almost wholly, so one sync symbol may be lost; the others
  // must each be the strongest tone and the four together hold a large share of the band.
  int strongest = 0;
  float share = 0;
  for (int s = 0; s < syncSymbols; ++s) {
    const Tones& e = energies(s);
    float total = floor;
    for (const float value : e) total += value;
    strongest += std::max_element(e.begin(), e.end()) - e.begin() == syncTones[s];
    share += e[syncTones[s]] / total;
  }
  if (strongest < syncSymbols - 1 || share < syncShare * syncSymbols) return;
  Codeword word{};
  for (int s = 0; s < codeSymbols; ++s) {
    const Tones& e = energies(syncSymbols + s);
    const auto tone = static_cast<int>(std::max_element(e.begin(), e.end()) - e.begin());
    word[s] = static_cast<std::uint8_t>(codeValue(s, tone));
  }
  const auto mark = decode(word, maxWrongSymbols);
  if (!mark) return;
  mark_ = mark;
  markStart_ = start * blockLength_;
  heardNow_ = true;
}

}  // namespace platform::time_code
