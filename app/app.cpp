/*
 * Wires the run's shared services together from the engine and the build settings, letting an
 * engine switch override a setting, and carries out scene changes.
 */
#include "app/app.h"

namespace app {

App::App(platform::Engine& engineIn)
    : engine(engineIn),
      settings(BuildSettings::current()),
      preference(engine.files(), PreferenceBuiltIns{settings.serverUrl, settings.bannerAdUrl,
                                                    settings.bannerAdOpenUrl}),
      clock(
          preference,
          [&engine = engineIn] {
            return mod_schedule::PhoneReading{engine.utcSeconds(), engine.now()};
          },
          engine.config()
              .switchValue(mod_schedule::trustedTimeSwitch)
              .value_or(settings.trustedTime)),
      sounds(engine),
      parentalGate(std::make_unique<mod_parental_gate::ParentalGate>(
          *this, engine.config()
                     .switchValue(mod_parental_gate::gateSwitch)
                     .value_or(settings.parentalGate))),
      playAlong(std::make_unique<mod_playAlong::PlayAlong>(*this)) {}

App& appOf(platform::Engine& engine) {
  // The cast is unchecked: the engine's state must already hold an App.
  return *static_cast<App*>(engine.appState().get());
}

void App::gotoScene(std::string name) {
  // A gate left open goes with its scene, running nothing.
  parentalGate->close();
  // Worked out before the flag is cleared and the name is moved away. A first change to another
  // scene also uses up the immediate one.
  const bool immediate = firstChange_ && name == "main_menu";
  firstChange_ = false;
  engine.scenes().gotoScene(std::move(name), immediate ? 0 : platform::SceneManager::crossFade);
}

}  // namespace app
