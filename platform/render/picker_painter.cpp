// Draws the picker wheel of the desktop and headless builds: each column a drum of rows that
// shrink and fade away from the middle, a band marking the chosen row, and the wheel's top
// and bottom fading into its white face.
#include "platform/render/internal/picker_painter.h"

#include <cmath>

#include "platform/core/picker_wheel.h"
#include "platform/render/cairo_handles.h"
#include "platform/render/internal/text_layout.h"

namespace platform::render {

namespace {

// Gap between a column's edge and its text, for left and right aligned columns; centred text
// ignores it.
constexpr double textInset = 10;
// Rows this far from the middle (in rows) are drawn; the drum hides the rest.
constexpr double rowsDrawn = 3;

// Draws one column in the wheel's own units. `position` can lie between two rows while the drum
// moves: at 4.5, rows 2 to 7 are drawn and the rest are skipped before their text is laid out.
void paintColumn(cairo_t* cr, const PickerWheel& wheel, std::size_t index) {
  const PickerColumn& column = wheel.column(index);
  const Rect strip = wheel.columnFrame(index);
  const double left = strip.x - wheel.frame.x;
  const double middle = wheel.frame.height / 2;
  const double position = wheel.position(index);
  const TextLook look{wheel.style().fontSize, 0, TextAlign::left, true};
  cairo_save(cr);
  // The clip holds long texts inside their column. It needs the save and restore around it, since
  // clips intersect and the next column's would otherwise come out empty.
  cairo_rectangle(cr, left, 0, strip.width, strip.height);
  cairo_clip(cr);
  for (std::size_t row = 0; row < column.values.size(); ++row) {
    const double away = static_cast<double>(row) - position;
    if (std::abs(away) > rowsDrawn) continue;
    const LaidOutText& text = textLayouts().get(column.values[row], look);
    double x = left + (strip.width - text.size.width) / 2;
    if (column.align == TextAlign::left) x = left + textInset;
    if (column.align == TextAlign::right) x = left + strip.width - textInset - text.size.width;
    // Rows on a drum: nearer the edge they lie flatter and further away.
    const double squeeze = std::cos(std::min(1.4, std::abs(away) * 0.38));
    cairo_save(cr);
    // Rows also move closer together towards the edge: two rows away squeeze is about 0.72, so the
    // row sits 1.78 row heights from the middle, not 2.
    cairo_translate(cr, x, middle + away * PickerWheel::rowHeight * (0.6 + 0.4 * squeeze));
    // Only the height is squeezed, and after the move, so a row flattens about its own middle
    // line.
    cairo_scale(cr, 1, squeeze);
    cairo_move_to(cr, 0, -text.size.height / 2);
    // Opacity falls by 0.3 a row: 0.7 one row away, 0.4 two away, and 0.15 at three, where the
    // floor takes over.
    cairo_set_source_rgba(cr, 0.13, 0.11, 0.1, std::max(0.15, 1 - std::abs(away) * 0.3));
    pango_cairo_show_layout(cr, text.layout.get());
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

// Must come first: it paints over the whole bitmap, and the rows go on top of its band.
void paintFace(cairo_t* cr, const PickerWheel& wheel) {
  const double width = wheel.frame.width;
  const double height = wheel.frame.height;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const double band = (height - PickerWheel::rowHeight) / 2;
  cairo_rectangle(cr, 0, band, width, PickerWheel::rowHeight);
  cairo_set_source_rgb(cr, 1, 0.97, 0.85);
  cairo_fill(cr);
}

// Must come after the rows, because it is the white laid over them that fades them out. The middle
// fifth of the height stays clear.
void paintSheen(cairo_t* cr, const PickerWheel& wheel) {
  const double width = wheel.frame.width;
  const double height = wheel.frame.height;
  const double band = (height - PickerWheel::rowHeight) / 2;
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(fade, 0.4, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0.6, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0.95);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(fade);
  cairo_set_source_rgb(cr, 0.75, 0.7, 0.66);
  cairo_set_line_width(cr, 1);
  for (double y : {band, band + PickerWheel::rowHeight}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, width, y);
  }
  cairo_stroke(cr);
}

class CairoPickerPainter : public PickerPainter {
 public:
  // Sizes the bitmap in device pixels, then draws in wheel units: 300 units at scale 1.5 give 450
  // pixels. A size that rounds to nothing returns before any drawing.
  void paint(const PickerWheel& wheel, double scale, Bitmap& into) const override {
    into.width = static_cast<int>(std::lround(wheel.frame.width * scale));
    into.height = static_cast<int>(std::lround(wheel.frame.height * scale));
    if (into.width <= 0 || into.height <= 0) return;
    into.pixels.assign(static_cast<std::size_t>(into.width) * into.height, 0);
    auto* data = reinterpret_cast<unsigned char*>(into.pixels.data());
    // cairo draws straight into the bitmap's own pixels, in rows without padding, so nothing is
    // copied afterwards.
    SurfacePtr surface = checked(cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, into.width, into.height, into.width * 4));
    if (!surface) return;
    ContextPtr cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    paintFace(cr.get(), wheel);
    for (std::size_t i = 0; i < wheel.columnCount(); ++i) paintColumn(cr.get(), wheel, i);
    paintSheen(cr.get(), wheel);
    cr.reset();
    cairo_surface_flush(surface.get());
  }
};

}  // namespace

// The painter is static because only its address is handed over, and it must outlive this call.
void installPickerPainter() {
  static const CairoPickerPainter painter;
  setPickerPainter(&painter);
}

}  // namespace platform::render
