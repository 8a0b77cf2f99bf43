// One frame of Rainbow Rain at its heaviest, against the 33 ms frame budget: the real app on the
// headless host, played for 59 seconds with a shake each time a rain stops (so it rains all the
// time and the game has not yet passed), leaving about 290 letters in the physics world. Each
// iteration runs one engine frame (the world's 1/30 s step included) and draws it at phone size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/event_game_rain.h"
#include "app/main.h"
#include "platform/core/civil_time.h"
#include "platform/headless/driver.h"
#include "platform/render/renderer.h"

namespace {

constexpr double frameBudgetMs = 1000.0 / 30;
constexpr platform::Millis playedMs = 59000;
constexpr platform::Millis rainMs = 2000;

// The app in the middle of its heaviest Rainbow Rain, built once for all the benchmarks.
class RainAtItsHeaviest {
 public:
  RainAtItsHeaviest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zolbi-rain-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::filesystem::create_directories(folder_ / "documents");
    std::filesystem::create_directories(folder_ / "temporary");
    platform::LaunchOptions launch;
    launch.headless = true;
    launch.offline = true;
    launch.startUtc = platform::parseTaipeiMoment("2014-08-30 18:12:00");
    launch.documents = folder_ / "documents";
    launch.temporary = folder_ / "temporary";
    // The generated assets lie beside bin/ in the build folder.
    launch.resources = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    driver = std::make_unique<platform::headless::Driver>(launch, app::main);
    play();
  }
  ~RainAtItsHeaviest() {
    driver.reset();
    std::filesystem::remove_all(folder_);
  }

  std::size_t letters() const {
    std::size_t count = 0;
    driver->engine().stage().forEach(
        [&](platform::DisplayObject& o) { count += o.id == "letter"; });
    return count;
  }

  std::unique_ptr<platform::headless::Driver> driver;
  platform::render::Renderer renderer;
  platform::render::Canvas canvas;

 private:
  void play() {
    platform::headless::Driver& d = *driver;
    d.wait(500);
    d.engine().scenes().gotoScene("event_game_menu");
    d.wait(700);
    d.tap("game1_btn");
    d.wait(700);
    d.tap("button_start");
    const platform::Millis started = d.engine().now();
    while (d.engine().now() + rainMs < started + playedMs) {
      d.shake();
      d.wait(rainMs);
    }
    if (d.currentScene() != "event_game_rain") {
      std::fprintf(stderr, "rain bench: the game ended early, in %s\n", d.currentScene().c_str());
      std::abort();
    }
  }

  std::filesystem::path folder_;
};

RainAtItsHeaviest& rain() {
  static RainAtItsHeaviest heaviest;
  return heaviest;
}

// Runs `body` once per iteration and reports the time it took as a share of the frame budget.
template <typename Body>
void measure(benchmark::State& state, Body body) {
  rain();  // played to its heaviest before the clock starts
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
  const double perFrame = spent.count() / static_cast<double>(state.iterations());
  state.counters["budget_percent"] = 100 * perFrame / frameBudgetMs;
  state.counters["letters"] = static_cast<double>(rain().letters());
}

// The engine's frame: events, timers, tweens and the physics step of every letter.
void simulation(benchmark::State& state) {
  measure(state, [] { rain().driver->engine().frame(); });
}

// Drawing the frame at the phone's pixel size.
void drawing(benchmark::State& state) {
  measure(state, [] { rain().renderer.draw(rain().driver->engine(), rain().canvas); });
}

void wholeFrame(benchmark::State& state) {
  measure(state, [] {
    rain().driver->engine().frame();
    rain().renderer.draw(rain().driver->engine(), rain().canvas);
  });
}

BENCHMARK(simulation)->Unit(benchmark::kMicrosecond);
BENCHMARK(drawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(wholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
