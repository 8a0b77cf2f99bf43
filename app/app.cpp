#include "app/app.h"

namespace app {

App::App(platform::Engine& engineIn)
    : engine(engineIn),
      settings(BuildSettings::current()),
      preference(engine.files(),
                 PreferenceBuiltIns{settings.serverUrl, settings.bannerAdUrl, settings.bannerAdOpenUrl}),
      sounds(engine) {}

void App::gotoScene(const std::string& name) {
  const bool immediate = firstChange_ && name == "main_menu";
  firstChange_ = false;
  engine.scenes().gotoScene(name, immediate ? 0 : platform::SceneManager::crossFade);
}

}  // namespace app
