// A screen that is not built yet: its title banner, a short note and the back rule, so every
// road from the home scene leads somewhere and back.
#pragma once

#include <string>

#include "app/app_scene.h"

namespace app {

class StandInScene : public AppScene {
 public:
  StandInScene(App& app, std::string title) : AppScene(app), title_(std::move(title)) {}
  void create() override;

 protected:
  void aboutToShow() override;

 private:
  std::string title_;
};

}  // namespace app
