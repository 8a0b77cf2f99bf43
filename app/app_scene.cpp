/*
 * Looks the back target up by scene name, then runs aboutToShow.
 */
#include "app/app_scene.h"

#include "app/back_navigation.h"

namespace app {

void AppScene::willShow() {
  app_.global_back_sence = backTargetFor(name(), app_.parameters());
  aboutToShow();
}

}  // namespace app
