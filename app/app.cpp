#include "app/app.h"

namespace app {

App::App(platform::Engine& engineIn)
    : engine(engineIn),
      settings(BuildSettings::current()),
      preference(engine.files(), PreferenceBuiltIns{settings.serverUrl, settings.bannerAdUrl,
                                                    settings.bannerAdOpenUrl}),
      sounds(engine) {}

App& appOf(platform::Engine& engine) {
  return *static_cast<App*>(engine.appState().get());
}

void App::gotoScene(std::string name) {
  const bool immediate = firstChange_ && name == "main_menu";
  firstChange_ = false;
  engine.scenes().gotoScene(std::move(name), immediate ? 0 : platform::SceneManager::crossFade);
}

}  // namespace app
