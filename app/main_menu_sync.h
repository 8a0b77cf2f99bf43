// The home scene's three syncs with the content server: data versions, the check-in quiz event
// and the theme activity, sent one after the other and answered in any order.
#pragma once

#include "app/preference.h"
#include "app/server_link.h"

namespace app {

class App;
class MainMenu;

class MainMenuSync {
 public:
  MainMenuSync(App& app, MainMenu& menu);

  // Sends the three requests; their answers change the menu while it is the current scene.
  void runAll();

 private:
  void onDataVersions(const server_link::DataVersions& versions);
  // Adds the server's week to the values saved with the versions, unless the editor's holds; a
  // premiere on a new date rolls the season in the same save.
  void takeAnnouncedSchedule(const server_link::AnnouncedSchedule& announced,
                             Preference::Ordered& changes);
  void onQuizContent(const server_link::QuizContent& content);
  void onThemeActivity(const server_link::ThemeActivity& activity);
  bool onHome() const;

  App& app_;
  MainMenu& menu_;
  server_link::ServerLink link_;
  // Owns the answers: they go with the scene.
  platform::Scope scope_;
};

}  // namespace app
