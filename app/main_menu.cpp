#include "app/main_menu.h"

#include "app/scene_kit.h"

namespace app {

void MainMenu::create() {
  view().insert(fullScreenBackground(app_, "assets/00_1_home_bg.png"));
}

void MainMenu::didShow() {
  app_.engine.audio().setVolume(0.7);
  app_.sounds.playAppBackground();
}

}  // namespace app
