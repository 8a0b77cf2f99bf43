// Which display objects an id names for automation (flows, the state dump): those of the screen
// shown, that is the stage less the hidden views of scenes kept alive under the current one. Such
// a scene (the reward box under the score editor) keeps objects of the same ids; they are reached
// apart, under their scene's name, and never taken for the screen's. A scene fading out is still
// on the screen until its fade ends.
#pragma once

#include <functional>
#include <string>

#include "platform/core/display.h"

namespace platform {

class Engine;

// The screen's object with that id, the topmost first (overlay layer, then the current scene).
DisplayPtr findOnScreen(Engine& engine, const std::string& id);
// Every object of the screen, in drawing order.
void forEachOnScreen(Engine& engine, const std::function<void(DisplayObject&)>& visit);
// Every loaded scene whose view is hidden (not the current one, nor one fading out), by name.
void forEachHiddenScene(Engine& engine,
                        const std::function<void(const std::string&, const Group&)>& visit);

}  // namespace platform
