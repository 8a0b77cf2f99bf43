// One press behaviour for controls made of display objects (a key, a tick box, a link): the
// control looks pressed while a finger that began on it stays on it, and acts once when that
// finger lifts still on it; a touch the system cancels (a call, the window losing focus) never
// acts. "On it" is the display tree's own hit test, so position, anchor, scale and every
// parent count.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/display.h"
#include "platform/core/input.h"

namespace platform {

struct PressHandlers {
  std::function<void(bool pressed)> look;  // shows the control pressed or not; may be empty
  std::function<void()> act;
};

// Makes `object` take touches as a pressed control; it keeps the finger until it lifts.
void makePressable(Input& input, const DisplayPtr& object, PressHandlers handlers);

}  // namespace platform
