// The frame every broadcast game plays in: the background, the game layer with the stage bar
// and the game clock, the intro overlay with the rules and the start button; the 60-second
// clock, the stage bar rule, and the two endings, each taken once, that record the result in
// `game_table` and hand over to the result screens. A game scene derives from it and fills in
// its own play through the hooks below.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_scene.h"
#include "app/game_table.h"
#include "app/games.h"
#include "app/module/mod_circle_progressbar.h"
#include "app/module/mod_progressbar.h"
#include "platform/core/display.h"
#include "platform/core/json.h"
#include "platform/physics/physics.h"

namespace app {

struct FrameOptions {
  bool physics = false;   // the game plays in a physics world
  bool stageBar = false;  // the game shows the stage bar
  // The world's scale: how many content units make a metre of the game's physics.
  double unitsPerMetre = platform::physics::World::defaultUnitsPerMetre;
};

// The stage bar rule of a game: three stages of C1, C2 and C3 units, each unit filling the bar
// by 1/n of the stage's size n in five steps over F/n ms.
struct StageRule {
  std::array<int, 3> sizes{};
  platform::Millis fillTime = 0;
  int total() const { return sizes[0] + sizes[1] + sizes[2]; }
};

class GameSceneFrame : public AppScene {
 public:
  static constexpr int clockSeconds = 60;

  GameSceneFrame(App& app, const games::Game& game, FrameOptions options);

  void create() final;
  void willHide() final;
  void didHide() final;
  // Back goes to the game menu only before the start button has been pressed.
  void onBackKey() override;

  bool gameStart() const { return gameStart_; }
  bool gameOver() const { return gameOver_; }
  // What the state dump shows of the game: the frame's phase and clock, and the game's own.
  platform::Json state() const;

 protected:
  void aboutToShow() final;

  // Builds the game's objects into the game layer (once per scene); some games need none.
  virtual void buildGame(platform::Group& /*layer*/) {}
  // Sets the game's own state to its starting values (each entry).
  virtual void resetGame() = 0;
  // The game's own start: spawners, sensor or touch listening.
  virtual void startGame() = 0;
  // Clock seconds 1 to 59, after the clock's circle has moved on.
  virtual void onSecond(int /*second*/) {}
  // The 60th second of the game clock: a game whose counted units fall short of the stage rule's
  // total fails; one that reached it passes when its last stage's celebration ends.
  virtual void onTimeOut();
  // The game's own counters and objects, for the state dump.
  virtual platform::Json playState() const = 0;

  // Both endings are taken once per game; later calls of either do nothing.
  void succeed();
  void fail();
  bool playing() const { return gameStart_ && !gameOver_; }
  // The app time at which clock second `second` was due (0: the start); the frame that handles
  // it may come later, by as much as a slow phone's frame.
  platform::Millis secondDue(int second) const { return clockStart_ + 1000 * second; }

  // The stage goals show frame 1 until their stage ends; the third one's tween ends in a pass.
  void setStageGoals(StageRule rule, std::array<std::shared_ptr<platform::SpriteObject>, 3> goals);
  // Runs the stage bar rule for the unit that made the count `count`.
  void countUnit(int count);
  // Fills the stage bar by 1/size in five steps spread over fillTime/size ms.
  void fillBar(double size, platform::Millis fillTime);
  // Shows the stage bar full at once, for the pass that ends the fills still running.
  void showBarFull() { setBar(1); }
  double barValue() const { return barValue_; }

  // Makes `object` take every touch, handing them to `onTouch` while the scene lives: an object
  // may outlast its scene for a moment (a finger still holding it), its listener may not.
  void listen(platform::DisplayObject& object,
              std::function<void(const platform::TouchEvent&)> onTouch);

  // The two ways game objects leave: a tapped one grows to 1.2 in 100 ms and shrinks to
  // `endScale` in 300 ms; one that lands fades out while shrinking to 0.3 in 200 ms. Then
  // `gone` runs (it removes the object).
  void popAway(const platform::DisplayPtr& object, double endScale, std::function<void()> gone);
  void fadeAway(const platform::DisplayPtr& object, std::function<void()> gone);

  platform::Group& gameLayer() { return *gameLayer_; }
  const platform::Group& gameLayer() const { return *gameLayer_; }
  // The world of a game with physics; created running at each entry, gone when it is left.
  platform::physics::World& world() { return *world_; }
  // Owns the game's timers: closed when the game ends or the scene is left.
  platform::Scope& playScope() { return playScope_; }
  // Plays a sound of the table; it is stopped when the game ends or the scene is left, so
  // nothing the game started plays on into the result screen.
  void playTracked(const std::string& name);

  const games::Game& game_;

 private:
  void buildDisplays();
  void buildIntro();
  void start();
  void tick(int second);
  void setBar(double value);
  void celebrate(int stage);
  // The first half of both endings: no input counts from here on, the game's timers stop.
  bool finish();
  void stopSounds();
  void leaveFor(const char* scene);

  FrameOptions options_;
  std::shared_ptr<platform::Group> gameLayer_;
  std::shared_ptr<mod_progressbar::ProgressBar> stageBar_;
  std::shared_ptr<mod_circle_progressbar::CircleProgressBar> clock_;
  std::shared_ptr<platform::Group> intro_;
  std::unique_ptr<platform::physics::World> world_;
  platform::Scope playScope_;
  std::vector<int> channels_;

  int seconds_ = 0;  // clock seconds played
  platform::Millis clockStart_ = 0;
  GameTable table_;
  bool record_ = false;
  int airing_ = 1;
  bool gameStart_ = false;
  bool gameOver_ = false;
  StageRule rule_;
  int units_ = 0;  // the count of the last unit counted
  std::array<std::shared_ptr<platform::SpriteObject>, 3> goals_;
  double barValue_ = 0;
};

}  // namespace app
