/*
 * Chooses between the automatic return and a reward offer. With goCamera set, an alert takes the
 * timer's place, so the screen waits for an answer or the OK button, and leaveFor lets only the
 * first of them change the scene.
 */
#include "app/event_game_success.h"

namespace app {

EventGameSuccess::EventGameSuccess(App& app)
    : GameResultScene(app, ResultLook{.colour = "zbc_green",
                                      .okButton = "assets/game/games_passed_btn.png",
                                      .sound = "game_succeed",
                                      .action = "【成功】"}) {}

std::string EventGameSuccess::pictureFor(const games::Game* game) const {
  return game != nullptr ? std::string(game->successPicture) : "assets/game/games_passed_pic.png";
}

void EventGameSuccess::entered() {
  if (app_.parameters().getBool("goCamera")) {
    offerReward();
  } else {
    startAutomaticReturn();
  }
}

void EventGameSuccess::offerReward() {
  platform::Alerts& alerts = app_.engine.alerts();
  const std::uint64_t alert =
      alerts.show("恭喜你", "獲得拍貼獎勵！", {"回遊戲選單", "領取拍貼"}, [this](int button) {
        // Buttons are numbered from 1 in the order given: 2 claims the reward, 1 goes back, and
        // other values leave the screen as it is.
        if (button == 2) {
          app_.parameters().set("score_type", std::string("game"));
          leaveFor("score_menu");
        } else if (button == 1) {
          leaveFor(app_.global_back_sence);
        }
      });
  // An alert still open when the screen goes must not call back into it.
  scope().onClose([&alerts, alert] { alerts.cancel(alert); });
}

}  // namespace app
