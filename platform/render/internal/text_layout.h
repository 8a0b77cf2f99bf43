// Text laid out with pango in the app's font. Measuring and drawing share one pango context
// and one cache of layouts, so a text's measured size is the size it is drawn at.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/core/display.h"
#include "platform/render/text_context.h"

namespace platform::render {

// The app's font (the system's CJK font) at `fontSize` content units.
FontPtr appFont(double fontSize, bool bold = false);

// How a text looks; a TextObject's own fields, or the alert's.
struct TextLook {
  double fontSize = 24;
  double wrapWidth = 0;  // 0: one line
  TextAlign align = TextAlign::left;
  bool bold = false;

  static TextLook of(const TextObject& text) {
    return {text.fontSize, text.wrapWidth, text.align, text.bold};
  }
  auto tied() const { return std::tie(fontSize, wrapWidth, align, bold); }
};

struct LaidOutText {
  LayoutPtr layout;
  // The text's box in content units: the wrap width (when set) by the lines' height.
  Size size;
};

class TextLayouts {
 public:
  TextLayouts();
  const LaidOutText& get(const std::string& text, const TextLook& look);

 private:
  struct Key {
    std::string text;
    TextLook look;
    bool operator<(const Key& other) const {
      if (text != other.text) return text < other.text;
      return look.tied() < other.look.tied();
    }
  };
  LaidOutText layOut(const std::string& text, const TextLook& look) const;

  PangoContextPtr context_;
  std::map<Key, LaidOutText> cache_;
};

// The one set of layouts of the run (pango's font machinery is per process anyway).
TextLayouts& textLayouts();

}  // namespace platform::render
