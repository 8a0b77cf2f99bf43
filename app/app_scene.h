// The base of every scene of the app. When a scene is about to show it stores its back target
// in `global_back_sence`, by the back table; the back key and the title banner's back button
// then ask the current scene what "back" means for it.
#pragma once

#include <string>

#include "app/app.h"
#include "platform/core/scenes.h"

namespace app {

class AppScene : public platform::Scene {
 public:
  explicit AppScene(App& app) : app_(app) {}

  void willShow() final;

  // The Android back key, after the click sound. Default: go to `global_back_sence`.
  virtual void onBackKey() { goBack(); }
  // The title banner's back button, after the click sound. Default: as the back key's default.
  virtual void onBannerBack() { goBack(); }

 protected:
  // What the scene does when it is about to show, after its back target is set.
  virtual void aboutToShow() {}
  void goBack() { app_.gotoScene(app_.global_back_sence); }

  App& app_;
};

}  // namespace app
