// The home scene: start-up ends here and every feature starts here.
#pragma once

#include "app/app_scene.h"

namespace app {

class MainMenu : public AppScene {
 public:
  using AppScene::AppScene;
  void create() override;
  void didShow() override;
};

}  // namespace app
