#include "platform/render/internal/text_layout.h"

#include <cmath>

#include "platform/render/internal/font_setup.h"

namespace platform::render {

namespace {

// The app's texts are Traditional Chinese; pango falls back to the system font for any
// character (or a whole machine) without the CJK font.
constexpr const char* fontFamilies = "Noto Sans CJK TC,sans-serif";
// A screen of the app holds a few dozen texts; past this many the cache starts again.
constexpr std::size_t cacheLimit = 512;
// Upper bounds for sizes read from server content, far above anything the app shows.
constexpr double largestFont = 1000;
constexpr double widestWrap = 100000;

PangoAlignment pangoAlignment(TextAlign align) {
  switch (align) {
    case TextAlign::center:
      return PANGO_ALIGN_CENTER;
    case TextAlign::right:
      return PANGO_ALIGN_RIGHT;
    case TextAlign::left:
      break;
  }
  return PANGO_ALIGN_LEFT;
}

double bounded(double value, double lowest, double highest) {
  if (!std::isfinite(value)) return lowest;
  return value < lowest ? lowest : (value > highest ? highest : value);
}

}  // namespace

PangoContextPtr makeTextContext() {
  return contextOn(appFontMap());
}

PangoContextPtr contextOn(PangoFontMap* map) {
  PangoContextPtr context(pango_font_map_create_context(map));
  // Unhinted metrics make a layout's size the same at every scale, so the measured size in
  // content units holds on every screen.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context.get(), options);
  cairo_font_options_destroy(options);
  return context;
}

FontPtr appFont(double fontSize, bool bold) {
  FontPtr font(pango_font_description_from_string(fontFamilies));
  pango_font_description_set_absolute_size(font.get(),
                                           bounded(fontSize, 1, largestFont) * PANGO_SCALE);
  pango_font_description_set_weight(font.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  return font;
}

TextLayouts::TextLayouts() : context_(makeTextContext()) {}

LaidOutText TextLayouts::layOut(const std::string& text, const TextLook& look) const {
  LayoutPtr layout(pango_layout_new(context_.get()));
  FontPtr font = appFont(look.fontSize, look.bold);
  pango_layout_set_font_description(layout.get(), font.get());
  const double wrap = look.wrapWidth > 0 ? bounded(look.wrapWidth, 1, widestWrap) : 0;
  if (wrap > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(wrap * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout.get(), pangoAlignment(look.align));
  // Text from the server may be broken UTF-8; pango would refuse it with a warning.
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  pango_layout_set_text(layout.get(), valid, -1);
  g_free(valid);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  const double width = wrap > 0 ? wrap : static_cast<double>(logical.width) / PANGO_SCALE;
  return {std::move(layout), {width, static_cast<double>(logical.height) / PANGO_SCALE}};
}

const LaidOutText& TextLayouts::get(const std::string& text, const TextLook& look) {
  Key key{text, look};
  if (auto found = cache_.find(key); found != cache_.end()) return found->second;
  if (cache_.size() >= cacheLimit) cache_.clear();
  return cache_.emplace(std::move(key), layOut(text, look)).first->second;
}

TextLayouts& textLayouts() {
  static TextLayouts layouts;
  return layouts;
}

}  // namespace platform::render

// Libraries below us that keep allocations until the process ends and never free them:
// fontconfig's font caches (every program drawing text) and the D-Bus connection SDL opens
// on a desktop. The leak checker of the developer build is told so here, in the file that
// every drawing program links.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
