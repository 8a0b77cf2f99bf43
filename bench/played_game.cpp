/*
 * Brings the app to a chosen moment of a game and measures frames from there. The constructor goes
 * through the menu and plays the lead-up with the same frame() a timed body can call, so the
 * player's moves carry on unbroken. started_ is the zero of game time, and scene_ tells whether
 * the game still runs. timeFrames keeps one game for its whole loop and turns the sums into
 * counters.
 */
#include "played_game.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/main.h"
#include "platform/core/civil_time.h"

namespace bench {

namespace {

constexpr double frameBudgetMs = 1000.0 / 30;
constexpr platform::Millis clockMs = 60000;

std::filesystem::path makeFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "zolbi-game-bench-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern, so the path is read from it only
  // afterwards.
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
  launch.startUtc = platform::parseTaipeiMoment(run.taipeiNow);
  launch.documents = folder_ / "documents";
  launch.temporary = folder_ / "temporary";
  // The generated assets lie beside bin/ in the build folder.
  launch.resources = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  driver_ = std::make_unique<platform::headless::Driver>(launch, app::main);
  platform::headless::Driver& d = *driver_;
  d.wait(500);
  d.engine().scenes().gotoScene("event_game_menu");
  d.wait(700);
  d.tap(run.buttonId);
  d.wait(700);
  // Taken before the start tap: playing() compares the current scene with this name, so a change
  // of scene counts as the end of the game.
  scene_ = d.currentScene();
  d.tap("button_start");
  started_ = d.engine().now();
  while (d.engine().now() < started_ + run.timedFrom) frame();
  if (!playing()) {
    std::fprintf(stderr, "%s: the game ended early, in %s\n", run.buttonId,
                 d.currentScene().c_str());
    std::abort();
  }
  // The running app's renderer has decoded the game's pictures long before: so has this one.
  draw();
}

PlayedGame::~PlayedGame() {
  // The driver goes first, so the app is gone before the folders it was launched with are deleted.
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

int framesBeforeTimeOut(const GameRun& run) {
  // With timedFrom 50000, 10000 * 30 / 1000 gives 300 frames, and holding back 2 leaves 298.
  return static_cast<int>((clockMs - run.timedFrom) * 30 / 1000) - 2;
}

void timeFrames(benchmark::State& state, const GameRun& run, const PlayedGame::Player& player,
                const std::function<void(PlayedGame&)>& body) {
  PlayedGame game(run, player);
  double total = 0;
  double worst = 0;
  double counted = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    body(game);
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - begin;
    total += spent.count();
    worst = std::max(worst, spent.count());
    // Counted after spent is taken, so the walk over the stage stays out of both budget shares,
    // though the library's own iteration time includes it.
    counted += static_cast<double>(game.counted());
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["budget_percent"] = 100 * total / frames / frameBudgetMs;
  state.counters["worst_percent"] = 100 * worst / frameBudgetMs;
  state.counters[run.countedPrefix] = counted / frames;
  if (!game.playing()) state.SkipWithError("the game ended while it was timed");
}

}  // namespace bench
