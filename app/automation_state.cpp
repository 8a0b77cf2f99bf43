/*
 * Registers the app's state with the engine's automation as named JSON sections, plus one writer
 * and one reader for single stored values. Each section is a callback that works out its value
 * when called, so it reflects that moment. The callbacks hold app by reference, so it must outlive
 * their use.
 */
#include "app/automation_state.h"

#include <variant>

#include "app/app.h"
#include "app/game_scene_frame.h"
#include "app/module/mod_parental_gate.h"
#include "app/module/mod_schedule_state.h"
#include "app/stored_value.h"

namespace app {

void exposeState(App& app) {
  platform::Automation& automation = app.engine.automation();
  automation.addSection("global_back_sence",
                        [&app] { return platform::Json(app.global_back_sence); });
  automation.addSection("store", [&app] {
    platform::Json values = platform::Json::object();
    for (const auto& [key, value] : app.preference.getAllValues()) values[key] = toJson(value);
    return values;
  });
  automation.addSection("parameters", [&app] {
    platform::Json values = platform::Json::object();
    for (const auto& parameter : app.parameters().all()) {
      // A parameter's value is a variant; visit stores whichever type it holds under the
      // parameter's name.
      std::visit([&values, &parameter](const auto& v) { values[parameter.first] = v; },
                 parameter.second);
    }
    return values;
  });
  automation.addSection("schedule",
                        [&app] { return mod_schedule::scheduleState(app.schedule(), app.clock); });
  automation.addSection("parentalGate", [&app] { return app.parentalGate->state(); });
  automation.addSection("playAlong", [&app] { return app.playAlong->state(); });
  automation.setValueWriter([&app](const std::string& key, const platform::Json& json) {
    auto value = fromJson(json);
    // JSON that cannot become a stored value is refused here, leaving the store untouched.
    if (!value) return false;
    app.preference.save(key, *value);
    return true;
  });
  // The game being played, if the current scene is one: its phase, clock and own state.
  automation.addSection("game", [&app] {
    // The cast gives null for any other kind of scene, or for none at all, and the section is then
    // null.
    const auto* game = dynamic_cast<const GameSceneFrame*>(app.engine.scenes().current());
    return game ? game->state() : platform::Json(nullptr);
  });
  automation.setValueReader([&app](const std::string& key) -> std::optional<platform::Json> {
    auto value = app.preference.getValue(key);
    if (!value) return std::nullopt;
    return toJson(*value);
  });
}

}  // namespace app
