/*
 * Plays the app headless in a scratch folder and measures its frames. timeFrames builds a
 * PlayedGame, whose constructor launches the app offline at a fixed moment, opens and starts the
 * run's game and plays it untimed up to timedFrom; each benchmark iteration then runs the body
 * once. The player acts before every frame. Wall and CPU times are reported as shares of the
 * 30-frames-a-second budget.
 */
#include "played_game.h"

#include <stdlib.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/app_entry.h"
#include "app/taipei_clock.h"

namespace bench {

namespace {

constexpr double frameBudgetMs = 1000.0 / 30;
constexpr platform::Millis clockMs = 60000;

std::filesystem::path makeFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "zolbi-game-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  const std::filesystem::path folder = pattern;
  std::filesystem::create_directories(folder / "documents");
  std::filesystem::create_directories(folder / "temporary");
  return folder;
}

}  // namespace

PlayedGame::PlayedGame(const GameRun& run, Player player)
    : run_(run), player_(std::move(player)), folder_(makeFolder()) {
  platform::LaunchOptions launch;
  launch.headless = true;
  launch.offline = true;
  launch.startUtc = platform::readMoment(run.taipeiNow, app::taipei);
  launch.documents = folder_ / "documents";
  launch.temporary = folder_ / "temporary";
  // The generated assets lie beside bin/ in the build folder.
  launch.resources = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  driver_ = std::make_unique<platform::headless::Driver>(launch, app::entry());
  platform::headless::Driver& d = *driver_;
  d.wait(500);
  if (run.buttonId != nullptr) {
    d.engine().scenes().gotoScene("event_game_menu");
    d.wait(700);
    d.tap(run.buttonId);
    d.wait(700);
  }
  // Read before the start button is tapped: playing() compares against this name, so leaving the
  // scene counts as the game's end.
  scene_ = d.currentScene();
  if (run.buttonId != nullptr) d.tap("button_start");
  started_ = d.engine().now();
  while (d.engine().now() < started_ + run.timedFrom) frame();
  if (!playing()) {
    std::fprintf(stderr, "%s: the game ended early, in %s\n", scene_.c_str(),
                 d.currentScene().c_str());
    std::abort();
  }
  // The running app's renderer has decoded the game's pictures long before: so has this one.
  draw();
}

PlayedGame::~PlayedGame() {
  // The app goes first, while its documents and temporary folders still exist.
  driver_.reset();
  std::filesystem::remove_all(folder_);
}

void PlayedGame::frame() {
  player_(*driver_, driver_->engine().now() - started_);
  driver_->frame();
}

void PlayedGame::draw() {
  renderer_.draw(driver_->engine(), canvas_);
}

std::size_t PlayedGame::counted() const {
  std::size_t count = 0;
  driver_->engine().stage().forEach(
      [&](platform::DisplayObject& o) { count += o.id.starts_with(run_.countedPrefix); });
  return count;
}

bool PlayedGame::playing() {
  return driver_->currentScene() == scene_;
}

// Two frames short of the 60-second mark, so the game is still on at the last one: from 50000,
// 10000 * 30 / 1000 - 2 = 298.
int framesBeforeTimeOut(const GameRun& run) {
  return static_cast<int>((clockMs - run.timedFrom) * 30 / 1000) - 2;
}

namespace {

// CPU time of the calling thread alone: waiting, and work on other threads, show up in the wall
// time only.
double threadMillis() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The mean, the 99th percentile and the worst of the frames' times, as shares of the budget.
void report(benchmark::State& state, const std::string& clock, std::vector<double> spent) {
  if (spent.empty()) return;
  std::sort(spent.begin(), spent.end());
  double total = 0;
  for (double ms : spent) total += ms;
  // The index is rounded down: of 298 sorted times it is 294, the fourth from the top.
  const auto at99 = static_cast<std::size_t>(0.99 * static_cast<double>(spent.size() - 1));
  const auto share = [](double ms) { return 100 * ms / frameBudgetMs; };
  state.counters[clock + "_mean%"] = share(total / static_cast<double>(spent.size()));
  state.counters[clock + "_p99%"] = share(spent[at99]);
  state.counters[clock + "_worst%"] = share(spent.back());
}

}  // namespace

void timeFrames(benchmark::State& state, const GameRun& run, const PlayedGame::Player& player,
                const std::function<void(PlayedGame&)>& body) {
  // The game gets its own copy of the player, so a player's state starts afresh with every run.
  PlayedGame game(run, player);
  std::vector<double> wall;
  std::vector<double> cpu;
  double counted = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = threadMillis();
    body(game);
    const double cpuSpent = threadMillis() - cpuBegin;
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - begin;
    wall.push_back(spent.count());
    cpu.push_back(cpuSpent);
    // Counted after both clocks are read: walking the stage stays out of the percentages, though
    // not out of the benchmark's own iteration time.
    counted += static_cast<double>(game.counted());
  }
  report(state, "wall", std::move(wall));
  report(state, "cpu", std::move(cpu));
  if (*run.countedPrefix != 0) {
    state.counters[run.countedPrefix] = counted / static_cast<double>(state.iterations());
  }
  if (!game.playing()) state.SkipWithError("the game ended while it was timed");
}

void frameAndDrawing(PlayedGame& game) {
  game.frame();
  game.draw();
}

void shakeEachRain(platform::headless::Driver& d, platform::Millis gameTime) {
  constexpr platform::Millis rainMs = 2000;
  // Integer division makes the window 33 ms, no longer than a frame, so one frame in every 2000 ms
  // shakes: game time 2000 leaves 0 and shakes, 2033 leaves 33 and does not.
  if (gameTime % rainMs >= 1000 / 30) return;
  d.engine().input().deliverAccelerometer(
      {.xGravity = 1.5, .yGravity = -1.0, .zGravity = 0.3, .isShake = true});
}

}  // namespace bench
