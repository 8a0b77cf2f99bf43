// The app's globals: the engine it runs on, its build settings, the preference store, the
// sound module and the back target `global_back_sence`. One instance per run.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/build_settings.h"
#include "app/module/mod_adBanner_web.h"
#include "app/module/mod_parental_gate.h"
#include "app/module/mod_playAlong.h"
#include "app/module/mod_reminders.h"
#include "app/module/mod_schedule.h"
#include "app/module/mod_schedule_clock.h"
#include "app/module/mod_sounds.h"
#include "app/preference.h"
#include "platform/core/engine.h"

namespace app {

class App {
 public:
  explicit App(platform::Engine& engine);

  platform::Engine& engine;
  const BuildSettings settings;
  Preference preference;
  // The one clock of the schedule: every rule of it reads this, and moves are noticed here.
  mod_schedule::ScheduleClock clock;
  mod_sounds::Sounds sounds;
  // Owns what lives for the whole run (the push listeners).
  platform::Scope runScope;
  bool pushRegistered = false;
  // The tester's place in the cycle of check-in tasks (shake, tap, rotate): kept for the run,
  // since the home scene is built again at each visit once a game has been shown.
  std::optional<int> testCheckInCycle;
  // The scene "back" leads to; "exit" on the home scene.
  std::string global_back_sence = "exit";
  // The one web advertising banner of the run, made at start-up (`newAdBanner`).
  std::unique_ptr<mod_adBanner_web::AdBanner> adBanner;
  // The reminders of the show and of the check-in days, set as local notifications.
  mod_reminders::Reminders reminders{*this};
  // The one parental gate of the run, before everything that leaves the child's part.
  std::unique_ptr<mod_parental_gate::ParentalGate> parentalGate;
  // Listening to the show on the TV, started from the home screen's "一起看".
  std::unique_ptr<mod_playAlong::PlayAlong> playAlong;

  // Every scene change goes through here: a 600 ms cross-fade, except the very first change
  // to main_menu, which is immediate.
  void gotoScene(std::string name);
  std::string currentScene() const { return engine.scenes().currentSceneName(); }
  platform::SceneParameters& parameters() { return engine.scenes().parameters(); }
  // The broadcast schedule over this run's store and its clock.
  mod_schedule::Schedule schedule() {
    return mod_schedule::Schedule(preference, [this] { return clock.utcNow(); });
  }

 private:
  bool firstChange_ = true;
};

// The app running on `engine` (for tests and automation).
App& appOf(platform::Engine& engine);

}  // namespace app
