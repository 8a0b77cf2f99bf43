// The fonts of one page, made with pango: every text is set in "Noto Sans CJK TC" (its mono
// form for monospace text), so Traditional Chinese renders wherever the page asks for a font
// the device does not have. Widths are cached, since layout measures the same words often.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/render/cairo_handles.h"

namespace platform::web {

struct FontLook {
  std::string families;  // the CSS font-family list
  int size = 16;         // pixels (content units)
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool lineThrough = false;
};

struct FontMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int xHeight = 0;
};

class PageFonts {
 public:
  using Handle = std::uintptr_t;

  PageFonts();
  // A handle (never 0) for the look, with its metrics.
  Handle create(const FontLook& look, FontMetrics& metrics);
  int textWidth(const std::string& text, Handle font);
  // Draws one line of text with its top-left corner at (x, y).
  void drawText(cairo_t* cr, const std::string& text, Handle font, Color color, double x, double y);

 private:
  struct Font {
    render::LayoutPtr layout;
    FontMetrics metrics;
  };
  Font* find(Handle font);
  void setText(Font& font, const std::string& text) const;

  render::PangoContextPtr context_;
  std::vector<Font> fonts_;
  std::map<std::pair<Handle, std::string>, int> widths_;
};

}  // namespace platform::web
