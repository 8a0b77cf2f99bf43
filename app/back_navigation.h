// The back rule shared by every screen: the table of back targets and the Android key handler.
#pragma once

#include <string>

#include "platform/core/scenes.h"

namespace app {

class App;

// The scene "back" leads to from `scene` ("exit" on the home scene). The rules page goes back
// to the scene named by the scene parameter `back_sence`.
std::string backTargetFor(const std::string& scene, const platform::SceneParameters& parameters);

// Installs the handler of the Android hardware keys: "back" on release acts by the back rule;
// the volume keys go on to the system; every other key is consumed.
void installKeyHandler(App& app);

}  // namespace app
