// Paths shared by the stage and the native overlay.
#pragma once

#include <cairo.h>

#include "platform/core/geometry.h"

namespace platform::render {

// A rectangle with round corners (a radius of 0 or less gives square ones).
void roundedRectangle(cairo_t* cr, const Rect& box, double radius);
// Fills such a rectangle with one colour.
void fillRounded(cairo_t* cr, const Rect& box, double radius, const Color& color);

}  // namespace platform::render
