/*
 * Gives the shared result screen its failure look; the picture does not depend on the game, so an
 * unknown one needs no special case.
 */
#include "app/event_game_failed.h"

namespace app {

EventGameFailed::EventGameFailed(App& app)
    : GameResultScene(app, ResultLook{.colour = "zbc_pink",
                                      .okButton = "assets/game/games_failed_btn.png",
                                      .sound = "game_failed",
                                      .action = "【失敗】"}) {}

std::string EventGameFailed::pictureFor(const games::Game*) const {
  return "assets/game/games_failed_pic.png";
}

}  // namespace app
