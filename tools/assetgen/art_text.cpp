// Captions: centred pango text in the app's Traditional Chinese font, with an optional outline.
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "tools/assetgen/art.h"

namespace art {

namespace {

constexpr const char* fontFamily = "Noto Sans CJK TC";

// A pango layout of `text` at `size` pixels, centred line by line.
PangoLayout* makeLayout(cairo_t* cr, std::string_view text, double size, bool bold,
                        double wrapWidth = 0) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // Hinting would snap glyphs to the pixel grid differently at each size; captions are
  // scaled freely, so they are laid out unhinted.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  pango_layout_context_changed(layout);

  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, fontFamily);
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  if (wrapWidth > 0) {
    pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  return layout;
}

struct Extent {
  double x;  // where the text starts inside a layout of fixed width
  double width;
  double height;
};

Extent extentOf(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {double(logical.x) / PANGO_SCALE, double(logical.width) / PANGO_SCALE,
          double(logical.height) / PANGO_SCALE};
}

}  // namespace

double captionWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
  PangoLayout* layout = makeLayout(cr, text, style.size, style.bold);
  const double width = extentOf(layout).width;
  g_object_unref(layout);
  return width;
}

void caption(cairo_t* cr, std::string_view text, double cx, double cy, double maxWidth,
             const TextStyle& style) {
  if (text.empty()) return;
  double size = style.size;
  double wrapWidth = 0;
  if (maxWidth > 0) {
    const double width = captionWidth(cr, text, style) + style.outline * 2;
    // Captions that fit after a little shrinking stay on one line.
    if (width > maxWidth / 0.55 && style.wrap) {
      // Two lines before any shrinking, so a long caption stays big enough to read. Lines
      // break between whole characters and never before a comma, so leave some room.
      const double twoLines = 2 * maxWidth * 0.75;
      if (width > twoLines) size *= twoLines / width;
      wrapWidth = maxWidth - style.outline * 2;
    } else if (width > maxWidth) {
      size *= maxWidth / width;
    }
  }
  PangoLayout* layout = makeLayout(cr, text, size, style.bold, wrapWidth);
  const Extent extent = extentOf(layout);
  const double left = cx - extent.x - extent.width / 2;
  Saved saved(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, left, cy - extent.height / 2);
  if (style.outline > 0) {
    pango_cairo_layout_path(cr, layout);
    setColor(cr, style.outlineColour);
    // The stroke is centred on the glyph edge: twice the width leaves `outline` outside.
    cairo_set_line_width(cr, style.outline * 2 * size / style.size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, left, cy - extent.height / 2);
  }
  setColor(cr, style.colour);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void rainbowCaption(cairo_t* cr, std::string_view text, double cx, double cy, double maxWidth,
                    double size) {
  // Split into UTF-8 characters: a character starts at every byte that is not 10xxxxxx.
  std::vector<std::string_view> letters;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) ++end;
    letters.push_back(text.substr(i, end - i));
    i = end;
  }
  TextStyle style{size, palette::white, size * 0.1, palette::darkbrown};
  double total = captionWidth(cr, text, style) + style.outline * 2;
  if (maxWidth > 0 && total > maxWidth) {
    style.size *= maxWidth / total;
    style.outline *= maxWidth / total;
    total = maxWidth;
  }
  double x = cx - total / 2 + style.outline;
  int colour = 0;
  for (const auto letter : letters) {
    const double width = captionWidth(cr, letter, style);
    if (letter != " ") {
      style.colour = rainbow(colour++);
      caption(cr, letter, x + width / 2, cy, 0, style);
    }
    x += width;
  }
}

}  // namespace art
