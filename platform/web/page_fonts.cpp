/*
 * Builds one pango layout per font look and reuses it for every text in that font: measuring and
 * drawing both swap their text into it through setText first. A layout's text is therefore scratch
 * state, while its description, decorations and metrics stay as create left them. Handles are
 * positions in a list that grows and is not reordered, so they hold for the life of the object and
 * also serve as half of the width cache's key.
 */
#include "platform/web/internal/page_fonts.h"

#include <algorithm>
#include <cmath>

#include "platform/render/text_context.h"

namespace platform::web {

namespace {

constexpr const char* kSans = "Noto Sans CJK TC,sans-serif";
constexpr const char* kMono = "Noto Sans Mono CJK TC,monospace";
// Sizes from page style sheets are bounded: far above any text a phone page shows.
constexpr int kLargestFont = 400;
// Past this many measured words the cache starts again.
constexpr std::size_t kWidthCacheLimit = 20000;

// Takes the list by value because it is lower-cased in place; "Courier New" then matches
// "courier". The match may lie anywhere in the list, so a monospace fallback counts too.
bool wantsMono(std::string families) {
  std::transform(families.begin(), families.end(), families.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return families.find("mono") != std::string::npos ||
         families.find("courier") != std::string::npos;
}

render::FontPtr describe(const FontLook& look) {
  render::FontPtr font(
      pango_font_description_from_string(wantsMono(look.families) ? kMono : kSans));
  // An absolute size is in device units, not points, and pango counts in fractions of PANGO_SCALE
  // (1024): 16 pixels become 16384. A size of 0 or less is raised to 1.
  pango_font_description_set_absolute_size(font.get(),
                                           std::clamp(look.size, 1, kLargestFont) * PANGO_SCALE);
  pango_font_description_set_weight(font.get(),
                                    static_cast<PangoWeight>(std::clamp(look.weight, 100, 1000)));
  pango_font_description_set_style(font.get(),
                                   look.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return font;
}

void decorate(PangoLayout* layout, const FontLook& look) {
  PangoAttrList* attributes = pango_attr_list_new();
  if (look.underline)
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (look.lineThrough) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
  // The layout takes its own reference to the list, so the one made here must be released
  // afterwards. The inserted attributes belong to the list and are not freed separately.
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
}

FontMetrics measure(PangoLayout* layout) {
  // A Latin letter and a Han character, so the line holds both scripts' heights.
  pango_layout_set_text(layout, "x\xE4\xB8\xAD", -1);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  FontMetrics metrics;
  metrics.ascent =
      static_cast<int>(std::ceil(pango_layout_get_baseline(layout) / double(PANGO_SCALE)));
  // Ascent and height are rounded up separately, then height is kept at least as large as ascent
  // so descent cannot go negative. A baseline at 18.2 and a height of 23.4 give ascent 19, height
  // 24 and descent 5.
  metrics.height =
      std::max(metrics.ascent, static_cast<int>(std::ceil(logical.height / double(PANGO_SCALE))));
  metrics.descent = metrics.height - metrics.ascent;
  pango_layout_set_text(layout, "x", -1);
  PangoRectangle ink;
  pango_layout_get_extents(layout, &ink, nullptr);
  // The ink box covers just the drawn shape of the "x", unlike the logical box used for the line
  // height.
  metrics.xHeight = std::max(1, static_cast<int>(std::lround(ink.height / double(PANGO_SCALE))));
  return metrics;
}

}  // namespace

PageFonts::PageFonts() : context_(render::makeTextContext()) {}

PageFonts::Handle PageFonts::create(const FontLook& look, FontMetrics& metrics) {
  Font font{render::LayoutPtr(pango_layout_new(context_.get())), {}};
  render::FontPtr description = describe(look);
  pango_layout_set_font_description(font.layout.get(), description.get());
  font.metrics = measure(font.layout.get());
  // Decorations come after measuring, since an underline would enlarge the ink box from which
  // xHeight is taken.
  decorate(font.layout.get(), look);
  metrics = font.metrics;
  fonts_.push_back(std::move(font));
  // The size after the push is the new font's index plus one: the first font gets 1, which leaves
  // 0 free to mean no font.
  return fonts_.size();
}

// The pointer aims into the vector, so it must not be kept across a call to create, which may move
// the fonts.
PageFonts::Font* PageFonts::find(Handle font) {
  return font >= 1 && font <= fonts_.size() ? &fonts_[font - 1] : nullptr;
}

void PageFonts::setText(Font& font, const std::string& text) const {
  // Page text may be broken UTF-8; pango would refuse it with a warning.
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  pango_layout_set_text(font.layout.get(), valid, -1);
  g_free(valid);
}

int PageFonts::textWidth(const std::string& text, Handle handle) {
  Font* font = find(handle);
  if (font == nullptr || text.empty()) return 0;
  auto key = std::make_pair(handle, text);
  if (auto cached = widths_.find(key); cached != widths_.end()) return cached->second;
  setText(*font, text);
  PangoRectangle logical;
  pango_layout_get_extents(font->layout.get(), nullptr, &logical);
  const int width = static_cast<int>(std::ceil(logical.width / double(PANGO_SCALE)));
  // The whole cache is dropped rather than single entries; the width just measured then becomes
  // the first entry of the new one.
  if (widths_.size() >= kWidthCacheLimit) widths_.clear();
  widths_.emplace(std::move(key), width);
  return width;
}

void PageFonts::drawText(cairo_t* cr, const std::string& text, Handle handle, Color color, double x,
                         double y) {
  Font* font = find(handle);
  if (font == nullptr || text.empty()) return;
  setText(*font, text);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  // Drawn on the font's own baseline, so text of fallback fonts lines up with the rest.
  cairo_move_to(cr, x, y + font->metrics.ascent);
  pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(font->layout.get(), 0));
}

}  // namespace platform::web
