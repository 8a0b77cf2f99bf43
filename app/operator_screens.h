// The operator screens and the gestures that open them (three shakes on the home screen, the
// three-finger gesture on the reward box's rules page). A store build leaves them out: the unit
// that registers the scenes (scene_registry.cpp) is built in two variants, and a program linked
// with the one without them holds no operator scene (see app/CMakeLists.txt).
#pragma once

namespace app {

// Whether this build holds the operator screens; without them the gestures are not armed.
bool operatorScreensBuilt();

}  // namespace app
