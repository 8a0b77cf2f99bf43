/*
 * Paints an alert over a finished frame: a dim layer, then the box, its two texts and its buttons.
 * Alerts::layout places everything in content units, and the viewport's transform maps them to the
 * surface.
 */
#include "platform/render/internal/alert_painter.h"

#include <algorithm>
#include <string>

#include "platform/render/internal/shapes.h"
#include "platform/render/internal/text_layout.h"

namespace platform::render {

namespace {

// Both radii are in content units, as they are used after the viewport's scale is set.
constexpr double boxRadius = 24;
constexpr double buttonRadius = 14;
constexpr Color textColor{0.1, 0.1, 0.1, 1};
constexpr Color white{1, 1, 1, 1};

// Centres the text in `area` (vertically too), clipped to it so a long text cannot spill.
void paintCentredText(cairo_t* cr, const std::string& text, const Rect& area, double fontSize,
                      bool bold, const Color& color) {
  const TextLook look{fontSize, area.width, TextAlign::center, bold};
  const LaidOutText& laidOut = textLayouts().get(text, look);
  cairo_save(cr);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_clip(cr);
  // Text 40 high in an area of 100 starts 30 down. Text taller than the area starts at its top, so
  // the clip cuts the end and not the beginning.
  const double top = area.y + std::max(0.0, (area.height - laidOut.size.height) / 2);
  cairo_move_to(cr, area.x, top);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  pango_cairo_show_layout(cr, laidOut.layout.get());
  cairo_restore(cr);
}

}  // namespace

void paintAlert(cairo_t* cr, const Alert& alert, const Viewport& viewport) {
  const AlertLayout layout = Alerts::layout(alert, viewport.content);
  cairo_save(cr);
  cairo_set_source_rgba(cr, alertDimColor.r, alertDimColor.g, alertDimColor.b, alertDimColor.a);
  // Painting ignores the content area and so dims the margins around it too.
  cairo_paint(cr);
  // The offset is in surface units, so it must come before the scale: with offset 10 and scale 2,
  // x = 5 lands at 20, not 30.
  cairo_translate(cr, viewport.offset.x, viewport.offset.y);
  cairo_scale(cr, viewport.scale, viewport.scale);
  fillRounded(cr, layout.box, boxRadius, white);
  paintCentredText(cr, alert.title, layout.title, Alerts::titleSize, true, textColor);
  paintCentredText(cr, alert.message, layout.message, Alerts::messageSize, false, textColor);
  // Both counts bound the loop, so a button without a label, or a label without a place, is left
  // out.
  for (std::size_t i = 0; i < layout.buttons.size() && i < alert.buttons.size(); ++i) {
    fillRounded(cr, layout.buttons[i], buttonRadius, alertButtonColor);
    paintCentredText(cr, alert.buttons[i], layout.buttons[i], Alerts::buttonSize, true, white);
  }
  cairo_restore(cr);
}

}  // namespace platform::render
