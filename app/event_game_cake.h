// Happy Turn (event_game_cake), game 3: the player turns a large wheel clockwise with a finger;
// every full turn counts toward finishing three kids' meals, while ingredients drop from the
// top as decoration. 104 full turns within the 60 seconds pass.
#pragma once

#include <array>
#include <memory>

#include "app/game_scene_frame.h"
#include "platform/core/input.h"
#include "platform/core/timers.h"

namespace app {

class EventGameCake : public GameSceneFrame {
 public:
  explicit EventGameCake(App& app);

  int turns() const { return turns_; }
  double turnedDegrees() const { return turned_; }
  // The wheel's centre in content units: touches are measured as angles around it.
  platform::Point wheelCentre() const;

 protected:
  void buildGame(platform::Group& layer) override;
  void resetGame() override;
  void startGame() override;
  void onTimeOut() override;
  platform::Json playState() const override;

 private:
  void onWheelTouch(const platform::TouchEvent& touch);
  void follow(double angle);
  void spawnIngredient();

  std::shared_ptr<platform::SpriteObject> wheel_;
  std::shared_ptr<platform::RectShape> band_;
  std::array<std::shared_ptr<platform::SpriteObject>, 3> meals_;
  double lastAngle_ = 0;
  double turned_ = 0;  // degrees turned clockwise since the last counted turn
  int turns_ = 0;
  bool rotateSound_ = true;  // the rotate sound plays at the next movement
  platform::TimerHandle spawner_;
};

}  // namespace app
