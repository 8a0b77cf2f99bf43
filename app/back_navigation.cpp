/*
 * Decides what going back means across the app. A fixed table maps scenes to their back targets,
 * and the key handler turns a released back key into one action, checking in order for an open
 * alert, an open parental gate and the exit target before asking the current scene through
 * onBackKey.
 */
#include "app/back_navigation.h"

#include <map>

#include "app/app.h"
#include "app/app_scene.h"

namespace app {

namespace {

const std::map<std::string, std::string>& backTable() {
  // Followed step by step, play_show leads through the third, second and first show menus to
  // main_menu and then to exit, which is no scene but the marker for the exit question.
  static const std::map<std::string, std::string> table = {
      {"main_menu", "exit"},
      {"news_web", "main_menu"},
      {"activity_web", "main_menu"},
      {"checkIn_scene", "main_menu"},
      {"checkIn_lottery", "main_menu"},
      {"event_checkin_tap", "main_menu"},
      {"event_checkin_rotate", "main_menu"},
      {"event_checkin_shake", "main_menu"},
      {"event_game_menu", "main_menu"},
      {"event_game_rain", "event_game_menu"},
      {"event_game_bone", "event_game_menu"},
      {"event_game_cake", "event_game_menu"},
      {"event_game_tooth", "event_game_menu"},
      {"event_game_success", "event_game_menu"},
      {"event_game_failed", "event_game_menu"},
      {"first_show_menu", "main_menu"},
      {"second_show_menu", "first_show_menu"},
      {"third_show_menu", "second_show_menu"},
      {"play_show", "third_show_menu"},
      {"score_menu", "main_menu"},
      {"score_camera", "score_menu"},
      {"score_checkIn_reward", "score_menu"},
      {"score_lottery", "score_menu"},
      {"fb_share", "score_menu"},
      {"setting.main_setting", "main_menu"},
      {"setting.time_setting", "setting.main_setting"},
      {"setting.score_setting", "setting.main_setting"},
      {"setting.test_setting", "score_menu"},
  };
  return table;
}

void onBackReleased(App& app) {
  // An open alert has the user's attention; the back key does not stack another on it.
  if (app.engine.alerts().current() != nullptr) return;
  // An open parental gate is the back key's first target: it closes, the screen stays.
  if (app.parentalGate->isOpen()) {
    app.sounds.play("buttonClick");
    app.parentalGate->close();
    return;
  }
  if (app.global_back_sence == "exit") {
    app.engine.alerts().show("ZOLBI DEDU", "離開本程式？", {"是", "否"}, [&app](int button) {
      // Only button 1 quits; any other answer leaves the app running.
      if (button == 1) app.engine.system().quit();
    });
    return;
  }
  app.sounds.play("buttonClick");
  // If the current scene is missing or not an AppScene, only the click is heard.
  if (auto* scene = dynamic_cast<AppScene*>(app.engine.scenes().current())) scene->onBackKey();
}

}  // namespace

std::string backTargetFor(const std::string& scene, const platform::SceneParameters& parameters) {
  if (scene == "rules_scene") return parameters.getString("back_sence", "main_menu");
  auto found = backTable().find(scene);
  // A scene without a row goes to main_menu, so a new scene nested deeper needs its own.
  return found == backTable().end() ? "main_menu" : found->second;
}

void installKeyHandler(App& app) {
  app.engine.input().setKeyHandler([&app](const platform::KeyEvent& key) {
    if (key.keyName == "volumeUp" || key.keyName == "volumeDown") return false;
    // Other phases of the back key are consumed without acting, so one press and release makes one
    // step.
    if (key.keyName == "back" && key.phase == platform::KeyPhase::up) onBackReleased(app);
    return true;
  });
}

}  // namespace app
