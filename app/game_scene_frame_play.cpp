// The game frame while a game runs: the game clock, the stage bar rule, the tracked sounds and
// the two endings with their records in `game_table`.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/game_scene_frame.h"
#include "platform/core/input.h"

namespace app {

namespace {

// 60 seconds of 6 degrees each make the full circle of 360.
constexpr double degreesPerSecond = 6;
// A restarted bar keeps a sliver of its length instead of going down to zero.
constexpr double barRestart = 0.01;
constexpr int fillSteps = 5;
constexpr double goalGrowth = 1.2;
constexpr platform::Millis goalGrowTime = 300;
constexpr platform::Millis goalBackTime = 100;
constexpr double popGrowth = 1.2;
constexpr platform::Millis popGrowTime = 100;
constexpr platform::Millis popShrinkTime = 300;
constexpr double fadeScale = 0.3;
constexpr platform::Millis fadeTime = 200;

}  // namespace

// The circle is set from the second's number and not added up, so its angle cannot drift. The last
// second goes to onTimeOut() alone, never to onSecond().
void GameSceneFrame::tick(int second) {
  seconds_ = second;
  clock_->scaleBar(degreesPerSecond * second);
  if (second == clockSeconds) {
    onTimeOut();
  } else {
    onSecond(second);
  }
}

// With stages of 3, 4 and 5 units, 11 units fail and 12 leave the ending to celebrate(). A game
// that sets no rule has a total of 0, so this default does not fail it and the game must bring its
// own ending.
void GameSceneFrame::onTimeOut() {
  if (units_ < rule_.total()) fail();
}

void GameSceneFrame::setStageGoals(StageRule rule,
                                   std::array<std::shared_ptr<platform::SpriteObject>, 3> goals) {
  rule_ = rule;
  goals_ = std::move(goals);
}

void GameSceneFrame::setBar(double value) {
  barValue_ = value;
  stageBar_->scaleBar(value);
}

// Expects each count in turn, since a stage ends only when `count` equals its last unit; a skipped
// number would skip the celebration. With stages of 3, 4 and 5, count 5 passes the first stage's
// end at 3 and lands in the second, which ends at 7, so it fills by 1/4. Count 7 celebrates that
// stage and restarts the bar.
void GameSceneFrame::countUnit(int count) {
  units_ = count;
  if (count == 1) setBar(barRestart);
  int end = 0;
  int stage = 0;
  // Stopping at index 2 keeps counts beyond the total in the third stage and the index inside
  // `sizes`.
  for (; stage < 2 && count > end + rule_.sizes[stage]; ++stage) end += rule_.sizes[stage];
  end += rule_.sizes[stage];
  if (count == end) {
    celebrate(stage);
    if (stage < 2) setBar(barRestart);
  }
  fillBar(rule_.sizes[stage], rule_.fillTime);
}

// A fillTime of 1000 and a size of 4 give five steps, 50 ms apart, of 0.05 each: a quarter of the
// bar in 250 ms. The interval is kept at 1 ms or more, and `size` must be above zero. Each step
// adds to the bar's current value, so fills that overlap add up.
void GameSceneFrame::fillBar(double size, platform::Millis fillTime) {
  const auto interval = std::max<platform::Millis>(
      1, std::llround(static_cast<double>(fillTime) / (fillSteps * size)));
  app_.engine.every(
      interval, fillSteps, [this, size](int) { setBar(barValue_ + 1 / (fillSteps * size)); },
      playScope_);
}

platform::Json GameSceneFrame::state() const {
  return {{"scene", game_.scene}, {"gameStart", gameStart_}, {"gameOver", gameOver_},
          {"seconds", seconds_},  {"bar", barValue_},        {"play", playState()}};
}

// The goal grows for 300 ms and shrinks back for 100, so the pass comes about 400 ms after the
// last unit. If the clock runs out in between, onTimeOut() finds the total reached and does not
// fail the game.
void GameSceneFrame::celebrate(int stage) {
  const auto& goal = goals_[static_cast<std::size_t>(stage)];
  // A stage without a goal has no celebration, and without a third goal no pass comes from here.
  if (!goal) return;
  goal->frame = 2;
  playTracked("game_partFinished");
  const bool last = stage == 2;
  app_.engine.tween(goal,
                    {.time = goalGrowTime,
                     .xScale = goalGrowth,
                     .yScale = goalGrowth,
                     .onComplete =
                         [this, goal, last] {
                           app_.engine.tween(goal,
                                             {.time = goalBackTime,
                                              .xScale = 1.0,
                                              .yScale = 1.0,
                                              .onComplete =
                                                  [this, last] {
                                                    if (last) succeed();
                                                  }},
                                             scope());
                         }},
                    scope());
}

void GameSceneFrame::listen(platform::DisplayObject& object,
                            std::function<void(const platform::TouchEvent&)> onTouch) {
  // The touch is reported as taken even when the scene is gone; only the call to `onTouch` depends
  // on the token, so that function may use the scene freely.
  object.touch = [owner = scope().token(),
                  onTouch = std::move(onTouch)](const platform::TouchEvent& touch) {
    if (platform::alive(owner)) onTouch(touch);
    return true;
  };
}

// The shrinking starts from the growing's completion, so `gone` runs after about 400 ms. Both
// tweens hang on the scene's scope and not on playScope_, so an object on its way out when the
// game ends is not cut short by finish().
void GameSceneFrame::popAway(const platform::DisplayPtr& object, double endScale,
                             std::function<void()> gone) {
  app_.engine.tween(object,
                    {.time = popGrowTime,
                     .xScale = popGrowth,
                     .yScale = popGrowth,
                     .onComplete =
                         [this, object, endScale, gone = std::move(gone)] {
                           app_.engine.tween(object,
                                             {.time = popShrinkTime,
                                              .xScale = endScale,
                                              .yScale = endScale,
                                              .onComplete = gone},
                                             scope());
                         }},
                    scope());
}

void GameSceneFrame::fadeAway(const platform::DisplayPtr& object, std::function<void()> gone) {
  app_.engine.tween(object,
                    {.time = fadeTime,
                     .alpha = 0.0,
                     .xScale = fadeScale,
                     .yScale = fadeScale,
                     .onComplete = std::move(gone)},
                    scope());
}

// A name that is not in the sound table is skipped silently.
void GameSceneFrame::playTracked(const std::string& name) {
  auto sound = app_.sounds.soundTable().find(name);
  if (sound == app_.sounds.soundTable().end()) return;
  const platform::Scope::Token owner = scope().token();
  // The completion callback is created before play() returns the channel's number, so the two
  // share it through this pointer.
  auto channel = std::make_shared<int>(0);
  *channel = app_.engine.audio().play(sound->second, [this, owner, channel] {
    // A channel that has played to its end may serve another sound: it is not ours to stop.
    if (platform::alive(owner)) std::erase(channels_, *channel);
  });
  // Zero stands for no channel and is not kept.
  if (*channel != 0) channels_.push_back(*channel);
}

void GameSceneFrame::stopSounds() {
  for (int channel : channels_) app_.engine.audio().stop(channel);
  channels_.clear();
}

// Returns true to the first caller only, which is what makes the endings exclusive. The flag is
// set before anything stops, so playing() is already false. Closing playScope_ ends the clock and
// any fills still running.
bool GameSceneFrame::finish() {
  if (gameOver_) return false;
  gameOver_ = true;
  if (world_) world_->pause();
  playScope_.close();
  return true;
}

// The parameters are set before the scene change, so the result screen finds them when it opens.
void GameSceneFrame::leaveFor(const char* scene) {
  stopSounds();
  app_.parameters().set("gameName", std::string(name()));
  app_.gotoScene(scene);
}

// passCompletes() has to be asked before recordPass(), because it requires that this game is not
// passed yet. With games 1, 2 and 4 passed, a first pass of game 3 gives true and a repeated one
// false. `goCamera` is set in either case, so no value from an earlier game lingers.
void GameSceneFrame::succeed() {
  if (!finish()) return;
  bool goCamera = false;
  if (record_) {
    goCamera = table_.passCompletes(airing_, game_.number);
    table_.recordPass(airing_, game_.number);
    table_.save(app_.preference);
  }
  app_.parameters().set("goCamera", goCamera);
  leaveFor("event_game_success");
}

void GameSceneFrame::fail() {
  if (!finish()) return;
  // recordFailure() gives false for a game already passed; the grid is then unchanged and is not
  // saved.
  if (record_ && table_.recordFailure(airing_, game_.number)) table_.save(app_.preference);
  leaveFor("event_game_failed");
}

}  // namespace app
