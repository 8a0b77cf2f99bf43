/*
 * Draws the whole spinner afresh from the clock value it is given and keeps no state between
 * calls, so equal times give equal pictures. Drawing is done in content units, between a cairo
 * save and restore that hand the context back unchanged.
 */
#include "platform/render/internal/indicator_painter.h"

#include <cmath>
#include <numbers>

#include "platform/render/internal/shapes.h"

namespace platform::render {

namespace {

constexpr double boxSize = 120;
constexpr int spokes = 12;
constexpr Millis turnTime = 1000;  // one spoke a twelfth of a second

}  // namespace

void paintActivityIndicator(cairo_t* cr, const Viewport& viewport, Millis now) {
  cairo_save(cr);
  cairo_translate(cr, viewport.offset.x, viewport.offset.y);
  cairo_scale(cr, viewport.scale, viewport.scale);
  const Point centre{viewport.content.width / 2, viewport.content.height / 2};
  fillRounded(cr, {centre.x - boxSize / 2, centre.y - boxSize / 2, boxSize, boxSize}, 18,
              {0, 0, 0, 0.6});
  // Multiplying before dividing keeps the integer steps: at 500 ms, 500 * 12 / 1000 gives spoke 6.
  // Spoke 5 then has brightness 11/12 and spoke 7, the furthest behind, 1/12.
  const int lead = static_cast<int>(now % turnTime * spokes / turnTime);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < spokes; ++i) {
    const double angle = 2 * std::numbers::pi * i / spokes;
    // The leading spoke is brightest; those behind it fade.
    const double brightness = 1.0 - static_cast<double>((lead - i + spokes) % spokes) / spokes;
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25 + 0.75 * brightness);
    // Angle 0 points up and y grows downwards, so rising spoke numbers run clockwise.
    cairo_move_to(cr, centre.x + 18 * std::sin(angle), centre.y - 18 * std::cos(angle));
    cairo_line_to(cr, centre.x + 38 * std::sin(angle), centre.y - 38 * std::cos(angle));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace platform::render
