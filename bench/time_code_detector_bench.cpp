// What listening costs: the time code detector over marked programme sound at the phone's
// capture rates, fed in microphone-sized buffers. `core_share` is the share of one core the
// detector takes while the app listens (CPU seconds per second of sound); the goal is 2 % or less.
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "platform/core/time_code_detector.h"
#include "tools/broadcast_track/mark.h"
#include "tools/broadcast_track/programme.h"

namespace {

void hearMarkedProgramme(benchmark::State& state) {
  const auto rate = static_cast<int>(state.range(0));
  constexpr double seconds = 10;
  std::vector<float> sound = broadcast_track::programme(rate, 725, seconds);
  broadcast_track::addMark(sound, rate, 1, 725,
                           broadcast_track::toneAmplitude(broadcast_track::rms(sound), -20));
  platform::time_code::Detector detector(rate);
  int heard = 0;
  for (auto _ : state) {
    for (std::size_t at = 0; at + 1024 <= sound.size(); at += 1024) {
      heard += detector.feed(std::span(sound).subspan(at, 1024)).has_value();
    }
  }
  benchmark::DoNotOptimize(heard);
  state.counters["core_share"] = benchmark::Counter(
      seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(hearMarkedProgramme)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
