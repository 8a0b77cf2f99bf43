/*
 * Builds and fills rectangles with rounded corners for the painters.
 */
#include "platform/render/internal/shapes.h"

#include <algorithm>
#include <numbers>

namespace platform::render {

void roundedRectangle(cairo_t* cr, const Rect& box, double radius) {
  // At most half the shorter side, so that corners cannot overlap: a 10 by 4 box with radius 5
  // gets 2.
  const double r = std::min({radius, box.width / 2, box.height / 2});
  if (!(r > 0)) {  // also a radius that is not a number
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    return;
  }
  constexpr double quarter = std::numbers::pi / 2;
  const double right = box.x + box.width;
  const double bottom = box.y + box.height;
  // Keeps the first arc from being joined to an earlier point; cairo_arc itself draws the straight
  // sides between corners.
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - r, box.y + r, r, -quarter, 0);
  cairo_arc(cr, right - r, bottom - r, r, 0, quarter);
  cairo_arc(cr, box.x + r, bottom - r, r, quarter, 2 * quarter);
  cairo_arc(cr, box.x + r, box.y + r, r, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

void fillRounded(cairo_t* cr, const Rect& box, double radius, const Color& color) {
  roundedRectangle(cr, box, radius);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  cairo_fill(cr);
}

}  // namespace platform::render
