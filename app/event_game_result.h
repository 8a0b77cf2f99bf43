// What the two game result screens share: a coloured background, a picture, an OK button that
// is usable from one second after the screen has shown, the automatic return to the game menu
// after three seconds, and exactly one scene change whichever way the screen is left. The back
// key does nothing here.
#pragma once

#include <memory>
#include <string>

#include "app/app_scene.h"
#include "app/games.h"
#include "platform/core/button.h"

namespace app {

struct ResultLook {
  const char* colour;    // palette name of the background
  const char* okButton;  // the OK button's sheet
  const char* sound;     // played when the screen has shown
  const char* action;    // the analytics event's last tag
};

class GameResultScene : public AppScene {
 public:
  GameResultScene(App& app, ResultLook look) : AppScene(app), look_(look) {}

  void create() override;
  void didShow() override;
  void onBackKey() override {}

 protected:
  void aboutToShow() final;
  // The picture for the game that ended (nullptr for an unknown scene name).
  virtual std::string pictureFor(const games::Game* game) const = 0;
  // What the screen does once its picture shows.
  virtual void entered() { startAutomaticReturn(); }

  void startAutomaticReturn();
  // Leaves for `scene` unless the screen is already leaving.
  void leaveFor(const std::string& scene);

 private:
  void pressOk();

  ResultLook look_;
  std::shared_ptr<platform::ImageObject> picture_;
  std::shared_ptr<platform::Button> ok_;
  platform::TimerHandle automaticReturn_;
  bool leaving_ = false;
};

}  // namespace app
