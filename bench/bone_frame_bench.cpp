// The heaviest frames of Glowing Ghosts against the 33 ms frame budget: the real app on the
// headless host, played to its 50th second by a player who guards only the first lane, taps its
// ghosts late and lets the three other lanes fill (so the most ghosts are on screen and falling
// fastest), then each iteration is one frame of seconds 50 to 60: the engine's frame with the
// physics step, and its drawing at phone size. 299 iterations are those ten seconds, short of the time-out.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/event_game_bone.h"
#include "app/main.h"
#include "platform/core/civil_time.h"
#include "platform/headless/driver.h"
#include "platform/render/renderer.h"

namespace {

constexpr double frameBudgetMs = 1000.0 / 30;
constexpr platform::Millis heavyFrom = 50000;
constexpr int framesOfTenSeconds = 299;  // seconds 50 to 60, short of the time-out
constexpr double guardedX = 80;    // the first lane
constexpr double tapBelowY = 600;  // the player taps a ghost only once it is this low

class GhostsAtTheirHeaviest {
 public:
  GhostsAtTheirHeaviest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zolbi-bone-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::filesystem::create_directories(folder_ / "documents");
    std::filesystem::create_directories(folder_ / "temporary");
    platform::LaunchOptions launch;
    launch.headless = true;
    launch.offline = true;
    launch.startUtc = platform::parseTaipeiMoment("2014-08-30 18:50:00");
    launch.documents = folder_ / "documents";
    launch.temporary = folder_ / "temporary";
    launch.resources = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    driver = std::make_unique<platform::headless::Driver>(launch, app::main);
    platform::headless::Driver& d = *driver;
    d.wait(500);
    d.engine().scenes().gotoScene("event_game_menu");
    d.wait(700);
    d.tap("game2_btn");
    d.wait(700);
    d.tap("button_start");
    started_ = d.engine().now();
    while (d.engine().now() < started_ + heavyFrom) frame();
    if (d.currentScene() != "event_game_bone") {
      std::fprintf(stderr, "bone bench: the game ended early, in %s\n", d.currentScene().c_str());
      std::abort();
    }
  }
  ~GhostsAtTheirHeaviest() {
    driver.reset();
    std::filesystem::remove_all(folder_);
  }

  // One frame of play: the finger goes down on the lowest ghost of the first lane once it is
  // low enough, and up again the next frame.
  void frame() {
    platform::headless::Driver& d = *driver;
    if (fingerDown_) {
      d.touch(1, platform::TouchPhase::ended, tapped_);
      fingerDown_ = false;
    } else if (auto ghost = lowestInGuardedLane()) {
      tapped_ = {ghost->x, ghost->y};
      d.touch(1, platform::TouchPhase::began, tapped_);
      fingerDown_ = true;
    }
    d.frame();
  }

  std::size_t ghosts() const {
    std::size_t count = 0;
    driver->engine().stage().forEach(
        [&](platform::DisplayObject& o) { count += o.id.starts_with("ghost"); });
    return count;
  }

  std::unique_ptr<platform::headless::Driver> driver;
  platform::render::Renderer renderer;
  platform::render::Canvas canvas;

 private:
  platform::DisplayPtr lowestInGuardedLane() const {
    platform::DisplayPtr lowest;
    driver->engine().stage().forEach([&](platform::DisplayObject& o) {
      if (!o.id.starts_with("ghost") || !o.touch || std::abs(o.x - guardedX) > 1) return;
      if (o.y > tapBelowY && (!lowest || o.y > lowest->y)) lowest = o.shared_from_this();
    });
    return lowest;
  }

  std::filesystem::path folder_;
  platform::Millis started_ = 0;
  bool fingerDown_ = false;
  platform::Point tapped_;
};

// Runs `body` once per iteration on a game played to its 50th second; reports the mean and the
// worst frame as shares of the frame budget, and the ghosts on screen.
template <typename Body>
void measure(benchmark::State& state, Body body) {
  GhostsAtTheirHeaviest game;
  double total = 0;
  double worst = 0;
  double ghosts = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    body(game);
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - begin;
    total += spent.count();
    worst = std::max(worst, spent.count());
    ghosts += static_cast<double>(game.ghosts());
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["budget_percent"] = 100 * total / frames / frameBudgetMs;
  state.counters["worst_percent"] = 100 * worst / frameBudgetMs;
  state.counters["ghosts"] = ghosts / frames;
  if (game.driver->currentScene() != "event_game_bone") state.SkipWithError("the game ended");
}

// The engine's frame: timers, tweens, the physics step of every ghost, collisions.
void simulation(benchmark::State& state) {
  measure(state, [](GhostsAtTheirHeaviest& game) { game.frame(); });
}

// The engine's frame and its drawing at the phone's pixel size.
void wholeFrame(benchmark::State& state) {
  measure(state, [](GhostsAtTheirHeaviest& game) {
    game.frame();
    game.renderer.draw(game.driver->engine(), game.canvas);
  });
}

BENCHMARK(simulation)->Iterations(framesOfTenSeconds)->Unit(benchmark::kMicrosecond);
BENCHMARK(wholeFrame)->Iterations(framesOfTenSeconds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
