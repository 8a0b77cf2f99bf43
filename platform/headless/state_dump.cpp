/*
 * Builds a JSON snapshot of a running engine and writes it as indented text. stateDump asks the
 * parts of the engine for their state, with small helpers that turn lists and maps into arrays and
 * objects, and then adds the app's own sections. Display objects are keyed by id, and those of the
 * scenes kept alive under the current one stay apart from those on screen.
 */
#include "platform/headless/state_dump.h"

#include <fstream>

#include "platform/core/screen_objects.h"

namespace platform::headless {

namespace {

const char* kindName(DisplayKind kind) {
  switch (kind) {
    case DisplayKind::group:
      return "group";
    case DisplayKind::rect:
      return "rect";
    case DisplayKind::line:
      return "line";
    case DisplayKind::image:
      return "image";
    case DisplayKind::sprite:
      return "sprite";
    case DisplayKind::text:
      return "text";
  }
  // Reached only by a kind the switch does not list.
  return "object";
}

// The position is the object's own x and y, while visible and alpha are the effective values, not
// the object's plain settings.
Json objectJson(const DisplayObject& object) {
  Json j{{"type", kindName(object.kind())},
         {"x", object.x},
         {"y", object.y},
         {"visible", object.effectivelyVisible()},
         {"alpha", object.effectiveAlpha()}};
  // The static_cast is right only behind the check of the kind, so a new field for another class
  // needs a check of its own.
  if (object.kind() == DisplayKind::sprite)
    j["frame"] = static_cast<const SpriteObject&>(object).frame;
  if (object.kind() == DisplayKind::text) j["text"] = static_cast<const TextObject&>(object).text;
  return j;
}

// The objects with ids that one walk visits in drawing order; of two with the same id, the one
// drawn last, which is the one a flow's id finds.
Json objectsJson(const std::function<void(const std::function<void(DisplayObject&)>&)>& walk) {
  // Starts as an empty object, so a walk that meets no ids still gives {}.
  Json objects = Json::object();
  walk([&](DisplayObject& object) {
    // Assigning replaces an earlier entry under the same id, which is how the object drawn last
    // wins.
    if (!object.id.empty()) objects[object.id] = objectJson(object);
  });
  return objects;
}

// The objects of the scenes kept alive under the current one, apart, under each scene's name.
Json hiddenScenesJson(Engine& engine) {
  Json scenes = Json::object();
  forEachHiddenScene(engine, [&](const std::string& name, const Group& view) {
    // The lambda gives a Group's forEach the shape of walk that objectsJson takes, so hidden
    // scenes and the screen share one path.
    scenes[name] = objectsJson([&](const auto& visit) { view.forEach(visit); });
  });
  return scenes;
}

Json alertsJson(Engine& engine) {
  Json alerts = Json::array();
  for (const Alert& alert : engine.alerts().all()) {
    alerts.push_back(
        {{"title", alert.title}, {"message", alert.message}, {"buttons", alert.buttons}});
  }
  return alerts;
}

Json soundsJson(Engine& engine) {
  Json sounds = Json::array();
  for (const AudioRecord& r : engine.audio().records()) {
    sounds.push_back(
        {{"at", r.at}, {"action", r.action}, {"sound", r.sound}, {"channel", r.channel}});
  }
  return sounds;
}

Json controlsJson(Engine& engine) {
  Json controls = Json::array();
  for (const auto& control : engine.nativeControls().all()) controls.push_back(control->describe());
  return controls;
}

// The system's permissions as asked so far, and whether the microphone is open.
Json permissionsJson(Engine& engine) {
  Json permissions = Json::object();
  for (const auto& [kind, state] : engine.permissions().all())
    permissions[kind] = permissionName(state);
  return permissions;
}

}  // namespace

Json stateDump(Engine& engine) {
  Json state{{"scene", engine.scenes().currentSceneName()},
             {"sceneChanging", engine.scenes().changing()},
             {"alerts", alertsJson(engine)},
             {"nativeControls", controlsJson(engine)},
             {"objects", objectsJson([&](const auto& visit) { forEachOnScreen(engine, visit); })},
             {"hiddenScenes", hiddenScenesJson(engine)},
             {"analytics", engine.analytics().events()},
             {"sounds", soundsJson(engine)},
             {"browser", engine.system().openedURLs()},
             {"photoLibrary", engine.media().photoLibrary().pictures()},
             {"permissions", permissionsJson(engine)},
             {"microphoneOpen", engine.microphone().listening()},
             {"notifications", engine.notifications().state(engine.config().zone)},
             {"appMillis", engine.now()}};
  // These come last and sit at the top level beside the built-in keys, so an app section named
  // "scene" would replace the scene's name.
  for (const auto& [name, section] : engine.automation().sections()) state[name] = section();
  return state;
}

// When the file cannot be opened the stream is already in a failed state: the text is dropped and
// the result is false.
bool writeStateDump(Engine& engine, const std::filesystem::path& file) {
  std::ofstream out(file);
  out << jsonText(stateDump(engine), 2) << '\n';
  return static_cast<bool>(out);
}

}  // namespace platform::headless
