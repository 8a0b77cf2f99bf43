// Rainbow Rain (event_game_rain), game 1: each shake of the phone makes rainbow letters rain
// for a while and counts toward colouring the three characters at the bottom of the screen.
// Colouring all three within the 60 seconds passes.
#pragma once

#include <array>
#include <memory>

#include "app/game_scene_frame.h"
#include "platform/core/input.h"

namespace app {

class EventGameRain : public GameSceneFrame {
 public:
  explicit EventGameRain(App& app);

  int countedShakes() const { return shakes_; }
  bool raining() const { return raining_; }

 protected:
  void buildGame(platform::Group& layer) override;
  void resetGame() override;
  void startGame() override;
  platform::Json playState() const override;

 private:
  void onSample(const platform::AccelerometerEvent& sample);
  void countShake();
  void startRain();
  void spawnLetter();

  std::array<std::shared_ptr<platform::SpriteObject>, 3> characters_;
  int shakes_ = 0;
  bool detecting_ = true;
  bool raining_ = false;
  platform::TimerHandle spawner_;
};

}  // namespace app
