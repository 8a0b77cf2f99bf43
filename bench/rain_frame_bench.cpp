// The heaviest frames of Rainbow Rain against the 33 ms frame budget: the game played with a
// shake each time a rain stops (so it rains all the time and the game has not yet passed) to its
// 50th second, by when some 250 letters fall in the physics world; then each iteration is one
// frame of seconds 50 to 60 (the world's 1/30 s step included), its drawing at phone size, or
// both. The iterations are those ten seconds, short of the time-out.
#include "played_game.h"

namespace {

const bench::GameRun rain{.taipeiNow = "2014-08-30 18:12:00",
                          .buttonId = "game1_btn",
                          .timedFrom = 50000,
                          .countedPrefix = "letter"};

// The engine's frame: events, timers, tweens and the physics step of every letter.
void simulation(benchmark::State& state) {
  bench::timeFrames(state, rain, bench::shakeEachRain,
                    [](bench::PlayedGame& game) { game.frame(); });
}

// Drawing the frame of the 50th second at the phone's pixel size.
void drawing(benchmark::State& state) {
  bench::timeFrames(state, rain, bench::shakeEachRain,
                    [](bench::PlayedGame& game) { game.draw(); });
}

void wholeFrame(benchmark::State& state) {
  bench::timeFrames(state, rain, bench::shakeEachRain, bench::frameAndDrawing);
}

BENCHMARK(simulation)->Iterations(bench::framesBeforeTimeOut(rain))->Unit(benchmark::kMicrosecond);
BENCHMARK(drawing)->Iterations(bench::framesBeforeTimeOut(rain))->Unit(benchmark::kMicrosecond);
BENCHMARK(wholeFrame)->Iterations(bench::framesBeforeTimeOut(rain))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
