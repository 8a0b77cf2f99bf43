// The success screen (event_game_success): the game's picture, then back to the game menu after
// three seconds or at the OK button; a pass that completed the airing's four games instead asks
// whether to collect the photo-frame reward in the reward box.
#pragma once

#include "app/event_game_result.h"

namespace app {

class EventGameSuccess : public GameResultScene {
 public:
  explicit EventGameSuccess(App& app);

 protected:
  std::string pictureFor(const games::Game* game) const override;
  void entered() override;

 private:
  void offerReward();
};

}  // namespace app
