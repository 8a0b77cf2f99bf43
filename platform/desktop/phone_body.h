// The simulator's phone: the device screen inside a dark rounded bezel with a speaker slot
// above the screen and a home button below it, drawn by the renderer as a display tree.
#pragma once

#include <memory>

#include "platform/core/display.h"

namespace platform::desktop {

// Sizes in device pixels, before the window's scale.
struct PhoneGeometry {
  Size screen;
  double side = 0;    // bezel left and right of the screen
  double top = 0;     // bezel above the screen (speaker)
  double bottom = 0;  // bezel below the screen (home button)

  static PhoneGeometry around(Size screenPixels);
  Size body() const { return {screen.width + 2 * side, screen.height + top + bottom}; }
  Rect screenRect() const { return {side, top, screen.width, screen.height}; }
};

// The phone's look, one unit per device pixel; the screen area is left black.
std::shared_ptr<Group> phoneBody(const PhoneGeometry& phone);

}  // namespace platform::desktop
