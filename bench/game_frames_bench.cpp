// Every frame of each of the four games from the start button to the 60-second time-out, and of
// the home screen for as long, each with its drawing at the phone's pixel size, against the 33 ms
// frame budget. The players keep the rhythm of the project's own flows of a quick child: a tap on
// a ghost every 200 ms, the wheel turned 1.6 times a second, a tap on a worm every 300 ms (69
// of them, one short of passing), and Rainbow Rain shaken again each time its rain stops; so each
// game is still playing at its last frame.
#include <cmath>
#include <numbers>

#include "played_game.h"

namespace {

constexpr const char* lastAdBreak = "2014-08-30 18:50:00";
constexpr double frameMs = 1000.0 / 30;

// A tap (down one frame, up the next) on the topmost shown object of `prefix` that listens to
// touches, every `period` ms, at most `most` of them.
class Tapper {
 public:
  Tapper(const char* prefix, platform::Millis period, int most)
      : prefix_(prefix), period_(period), most_(most) {}

  void operator()(platform::headless::Driver& d, platform::Millis gameTime) {
    if (down_) {
      d.touch(1, platform::TouchPhase::ended, at_);
      down_ = false;
      return;
    }
    if (taps_ >= most_ || gameTime < nextTap_) return;
    nextTap_ += period_;
    platform::DisplayPtr target;
    d.engine().stage().forEach([&](platform::DisplayObject& o) {
      if (o.touch && o.id.starts_with(prefix_) && o.effectivelyVisible())
        target = o.shared_from_this();
    });
    if (!target) return;
    at_ = target->contentBox().center();
    d.touch(1, platform::TouchPhase::began, at_);
    down_ = true;
    ++taps_;
  }

 private:
  const char* prefix_;
  platform::Millis period_;
  int most_;
  platform::Millis nextTap_ = 0;
  int taps_ = 0;
  bool down_ = false;
  platform::Point at_;
};

// One finger on the wheel from the first frame, going round its middle clockwise at
// `turnsPerSecond`, one move a frame, as the flows' circle step does.
class WheelTurner {
 public:
  explicit WheelTurner(double turnsPerSecond) : turnsPerSecond_(turnsPerSecond) {}

  void operator()(platform::headless::Driver& d, platform::Millis gameTime) {
    if (!down_) {
      const platform::Rect box = d.find("wheel")->contentBox();
      centre_ = box.center();
      radius_ = std::min(box.width, box.height) / 3;
    }
    const double angle =
        2 * std::numbers::pi * turnsPerSecond_ * static_cast<double>(gameTime) / 1000;
    const platform::Point at{centre_.x + radius_ * std::cos(angle),
                             centre_.y + radius_ * std::sin(angle)};
    d.touch(1, down_ ? platform::TouchPhase::moved : platform::TouchPhase::began, at);
    down_ = true;
  }

 private:
  double turnsPerSecond_;
  bool down_ = false;
  platform::Point centre_;
  double radius_ = 0;
};

void nobody(platform::headless::Driver&, platform::Millis) {}

const bench::GameRun home{.taipeiNow = lastAdBreak};
const bench::GameRun rain{
    .taipeiNow = lastAdBreak, .buttonId = "game1_btn", .countedPrefix = "letter"};
const bench::GameRun ghosts{
    .taipeiNow = lastAdBreak, .buttonId = "game2_btn", .countedPrefix = "ghost"};
const bench::GameRun turn{.taipeiNow = lastAdBreak, .buttonId = "game3_btn"};
const bench::GameRun worms{
    .taipeiNow = lastAdBreak, .buttonId = "game4_btn", .countedPrefix = "worm"};

void homeScreen(benchmark::State& state) {
  bench::timeFrames(state, home, nobody, bench::frameAndDrawing);
}

void rainbowRain(benchmark::State& state) {
  bench::timeFrames(state, rain, bench::shakeEachRain, bench::frameAndDrawing);
}

void glowingGhosts(benchmark::State& state) {
  bench::timeFrames(state, ghosts, Tapper("ghost", 200, 300), bench::frameAndDrawing);
}

void happyTurn(benchmark::State& state) {
  bench::timeFrames(state, turn, WheelTurner(1.6), bench::frameAndDrawing);
}

void cavityWorms(benchmark::State& state) {
  bench::timeFrames(state, worms, Tapper("worm", 300, 69), bench::frameAndDrawing);
}

#define FRAMES_OF(name, run) \
  BENCHMARK(name)->Iterations(bench::framesBeforeTimeOut(run))->Unit(benchmark::kMicrosecond)

FRAMES_OF(homeScreen, home);
FRAMES_OF(rainbowRain, rain);
FRAMES_OF(glowingGhosts, ghosts);
FRAMES_OF(happyTurn, turn);
FRAMES_OF(cavityWorms, worms);

}  // namespace

BENCHMARK_MAIN();
