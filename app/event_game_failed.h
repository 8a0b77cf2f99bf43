// The failure screen (event_game_failed): the failure picture for every game, then back to the
// game menu after three seconds or at the OK button.
#pragma once

#include "app/event_game_result.h"

namespace app {

class EventGameFailed : public GameResultScene {
 public:
  explicit EventGameFailed(App& app);

 protected:
  std::string pictureFor(const games::Game* game) const override;
};

}  // namespace app
