// The heaviest frames of Glowing Ghosts against the 33 ms frame budget: the game played to its
// 50th second by a player who guards only the first lane, taps its ghosts late and lets the three
// other lanes fill (so the most ghosts are on screen and falling fastest), then each iteration
// is one frame of seconds 50 to 60: the engine's frame with the physics step, and its drawing at
// phone size. The iterations are those ten
// seconds, short of the time-out.
#include <cmath>

#include "played_game.h"

namespace {

constexpr double guardedX = 80;    // the first lane
constexpr double tapBelowY = 600;  // the player taps a ghost only once it is this low

const bench::GameRun ghosts{.taipeiNow = "2014-08-30 18:50:00",
                            .buttonId = "game2_btn",
                            .timedFrom = 50000,
                            .countedPrefix = "ghost"};

// The finger goes down on the lowest ghost of the first lane once it is low enough, and up
// again the next frame.
class LateGuard {
 public:
  void operator()(platform::headless::Driver& d, platform::Millis) {
    if (down_) {
      d.touch(1, platform::TouchPhase::ended, at_);
      down_ = false;
    } else if (auto ghost = lowestGuarded(d)) {
      at_ = {ghost->x, ghost->y};
      d.touch(1, platform::TouchPhase::began, at_);
      down_ = true;
    }
  }

 private:
  static platform::DisplayPtr lowestGuarded(platform::headless::Driver& d) {
    platform::DisplayPtr lowest;
    d.engine().stage().forEach([&](platform::DisplayObject& o) {
      if (!o.id.starts_with("ghost") || !o.touch || std::abs(o.x - guardedX) > 1) return;
      if (o.y > tapBelowY && (!lowest || o.y > lowest->y)) lowest = o.shared_from_this();
    });
    return lowest;
  }

  bool down_ = false;
  platform::Point at_;
};

// The engine's frame: timers, tweens, the physics step of every ghost, collisions.
void simulation(benchmark::State& state) {
  bench::timeFrames(state, ghosts, LateGuard{}, [](bench::PlayedGame& game) { game.frame(); });
}

// The engine's frame and its drawing at the phone's pixel size.
void wholeFrame(benchmark::State& state) {
  bench::timeFrames(state, ghosts, LateGuard{}, bench::frameAndDrawing);
}

BENCHMARK(simulation)
    ->Iterations(bench::framesBeforeTimeOut(ghosts))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(wholeFrame)
    ->Iterations(bench::framesBeforeTimeOut(ghosts))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
