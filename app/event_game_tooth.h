// Cavity Worms (event_game_tooth), game 4: worms pop up at random among twenty spots around the
// donkey's teeth and the player taps them away; each tapped worm is replaced at once, by one
// worm at first and by two at the tenth tap. Seventy taps within the 60 seconds pass.
#pragma once

#include <memory>
#include <vector>

#include "app/game_scene_frame.h"

namespace app {

class EventGameTooth : public GameSceneFrame {
 public:
  static constexpr int positionCount = 20;
  static constexpr int tapsToPass = 70;

  explicit EventGameTooth(App& app);

  int taps() const { return taps_; }
  // The spots no worm holds, neither a live one nor one still shrinking away.
  const std::vector<int>& freePositions() const { return free_; }

 protected:
  void resetGame() override;
  void startGame() override;
  void onTimeOut() override;
  platform::Json playState() const override;

 private:
  struct Worm {
    std::shared_ptr<platform::SpriteObject> sprite;
    int position = 0;
    bool tapped = false;
  };

  void placeWorm();
  void tapWorm(int position);
  void placeAfterTap();
  Worm* wormAt(int position);

  std::vector<int> free_;
  std::vector<Worm> worms_;  // on screen, live or shrinking
  int taps_ = 0;
  int step_ = 0;  // the bar step: each tap fills 1/step; 0 before the first tap
};

}  // namespace app
