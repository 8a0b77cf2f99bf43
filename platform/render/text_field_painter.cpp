// Paints the native text fields with pango: the text in the app's font, an input method's
// composition underlined at the caret, and the caret of the focused field. A single-line
// field slides its text left so that the caret stays in sight; a text box wraps its lines
// and shows the lines around the caret.
#include "platform/render/internal/text_field_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/cairo_handles.h"
#include "platform/render/internal/text_layout.h"

namespace platform::render {

namespace {

// The text keeps this far (content units) from the field's edges.
constexpr double kInset = 10;
constexpr double kCaretWidth = 2;
// A bitmap larger than any screen's field is not painted.
constexpr long kLargestSide = 8192;

struct Placed {
  LayoutPtr layout;
  double left = 0;  // where the layout's origin lies in the field
  double top = 0;
  PangoRectangle caret{};  // in pango units, relative to the layout
  double baseline = 0;     // of each line, from the line's top (ruled boxes)
};

double units(int pangoUnits) {
  return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

bool ruled(const TextFieldLook& look) {
  return look.kind == TextFieldKind::multiLine && look.linePitch > 0;
}

// The composition underlined; on a ruled box, every line as tall as the rules are apart.
void setAttributes(PangoLayout* layout, const TextFieldLook& look, std::size_t caret) {
  PangoAttrList* attributes = pango_attr_list_new();
  if (!look.composing.empty()) {
    PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    underline->start_index = static_cast<guint>(caret);
    underline->end_index = static_cast<guint>(caret + look.composing.size());
    pango_attr_list_insert(attributes, underline);
  }
  if (ruled(look)) {
    pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(static_cast<int>(
                                           std::lround(look.linePitch * PANGO_SCALE))));
  }
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
}

// A ruled box moves its text by whole lines, so that it stays on the rules: the caret's line
// is at most on the last rule inside the box.
double ruledTop(const TextFieldLook& look, const Placed& placed) {
  const long caretLine = std::lround(units(placed.caret.y) / look.linePitch);
  const long rules =
      std::max(1L, static_cast<long>((look.size.height - look.firstBaseline) / look.linePitch) + 1);
  return look.firstBaseline - placed.baseline -
         static_cast<double>(std::max(0L, caretLine - rules + 1)) * look.linePitch;
}

// The text as shown: the composition stands at the caret, underlined, and the caret after it.
Placed layOut(const TextFieldLook& look) {
  Placed placed;
  // Unhinted metrics, as the measured texts have, so the text sits alike at every scale.
  placed.layout.reset(pango_layout_new(makeTextContext().get()));
  PangoLayout* layout = placed.layout.get();
  pango_layout_set_font_description(layout, appFont(look.fontSize).get());
  std::string shown = look.text;
  const std::size_t caret = std::min(look.caret, shown.size());
  shown.insert(caret, look.composing);
  pango_layout_set_text(layout, shown.c_str(), static_cast<int>(shown.size()));
  setAttributes(layout, look, caret);
  const double inner = std::max(1.0, look.size.width - 2 * kInset);
  if (look.kind == TextFieldKind::multiLine) {
    pango_layout_set_width(layout, static_cast<int>(inner * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_get_cursor_pos(layout, static_cast<int>(caret + look.composing.size()),
                              &placed.caret, nullptr);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double caretX = units(placed.caret.x);
  const double caretBottom = units(placed.caret.y + placed.caret.height);
  placed.left = kInset - std::max(0.0, caretX + kCaretWidth - inner);
  placed.baseline = units(pango_layout_get_baseline(layout));
  if (ruled(look)) {
    placed.top = ruledTop(look, placed);
  } else if (look.kind == TextFieldKind::multiLine) {
    placed.top = kInset - std::max(0.0, caretBottom - (look.size.height - 2 * kInset));
  } else {
    placed.top = (look.size.height - units(logical.height)) / 2;
  }
  return placed;
}

void paintInto(cairo_t* cr, const TextFieldLook& look) {
  if (look.background) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  cairo_rectangle(cr, 0, 0, look.size.width, look.size.height);
  cairo_clip(cr);
  const Placed placed = layOut(look);
  const Color& c = look.textColor;
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
  cairo_move_to(cr, placed.left, placed.top);
  pango_cairo_show_layout(cr, placed.layout.get());
  if (!look.focused) return;
  // On a ruled box a line is as tall as the rules are apart; the caret keeps the text's height.
  const double caretTop = ruled(look) ? placed.baseline - look.fontSize : 0;
  const double caretHeight = ruled(look) ? look.fontSize * 1.25 : units(placed.caret.height);
  cairo_rectangle(cr, placed.left + units(placed.caret.x),
                  placed.top + units(placed.caret.y) + caretTop, kCaretWidth, caretHeight);
  cairo_fill(cr);
}

class PangoFieldPainter : public TextFieldPainter {
 public:
  void paint(const TextFieldLook& look, double scale, Bitmap& out) const override {
    const long width = std::lround(look.size.width * scale);
    const long height = std::lround(look.size.height * scale);
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
      out = {};
      return;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.assign(static_cast<std::size_t>(width * height), 0u);
    auto* data = reinterpret_cast<unsigned char*>(out.pixels.data());
    SurfacePtr surface = checked(cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, out.width, out.height, out.width * 4));
    if (!surface) return;
    ContextPtr cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    paintInto(cr.get(), look);
    cr.reset();
    cairo_surface_flush(surface.get());
  }
};

}  // namespace

void installTextFieldPainter() {
  static const PangoFieldPainter painter;
  setTextFieldPainter(&painter);
}

}  // namespace platform::render
