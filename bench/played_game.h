// A broadcast game played to a given second of its clock on the real app (headless host,
// offline), then timed frame by frame against the 33 ms frame budget. The frame benchmarks of
// the games share it: each says which game, how its player plays, and which objects it counts.
// Without a game button it stands at the home screen instead, timed the same way.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/driver.h"
#include "platform/render/renderer.h"

namespace bench {

struct GameRun {
  const char* taipeiNow;           // a moment of the premiere's ad break for this game
  const char* buttonId = nullptr;  // the game's button on the game menu; none: the home screen
  platform::Millis timedFrom = 0;  // the game time at which the timing starts
  const char* countedPrefix = "";  // the objects whose number is reported, by id prefix
};

class PlayedGame {
 public:
  // The player's move before each frame, at `gameTime` ms since the start button.
  using Player = std::function<void(platform::headless::Driver&, platform::Millis gameTime)>;

  // Plays the game up to `run.timedFrom`; stops the program when the game ended before.
  PlayedGame(const GameRun& run, Player player);
  ~PlayedGame();
  PlayedGame(const PlayedGame&) = delete;
  PlayedGame& operator=(const PlayedGame&) = delete;

  // The player's move and one engine frame of 1/30 s.
  void frame();
  // Draws the current frame at the phone's pixel size.
  void draw();
  // The shown objects whose id begins with the counted prefix.
  std::size_t counted() const;
  bool playing();

 private:
  GameRun run_;
  Player player_;
  std::filesystem::path folder_;
  std::string scene_;
  std::unique_ptr<platform::headless::Driver> driver_;
  platform::Millis started_ = 0;
  platform::render::Renderer renderer_;
  platform::render::Canvas canvas_;
};

// The frames from `run.timedFrom` on that are all played before the 60-second time-out (the
// timing starts up to one frame late).
int framesBeforeTimeOut(const GameRun& run);

// Plays a fresh game of `run` and times `body` once per iteration, by the clock on the wall and
// by the thread's processor time (which the machine's other work does not lengthen), reporting
// the mean, the 99th percentile and the worst of each as shares of the frame budget, and the
// mean number of counted objects.
void timeFrames(benchmark::State& state, const GameRun& run, const PlayedGame::Player& player,
                const std::function<void(PlayedGame&)>& body);

// The frame and its drawing, as the running app makes them.
void frameAndDrawing(PlayedGame& game);

// A shake at the start and again each time Rainbow Rain's rain stops: a shaking sample for the
// coming frame (the driver's own shake would run a frame of its own).
void shakeEachRain(platform::headless::Driver& d, platform::Millis gameTime);

}  // namespace bench
