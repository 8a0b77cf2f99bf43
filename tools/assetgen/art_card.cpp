// Labelled picture cards: a rounded panel with a motif and a caption, alone or as a
// two-frame button sheet (rest, pressed).
#include <algorithm>

#include "tools/assetgen/art.h"

namespace art {

void card(cairo_t* cr, Box box, const Card& content, bool pressed) {
  const Box face =
      buttonFace(cr, box, content.colour, pressed ? ButtonState::pressed : ButtonState::rest,
                 std::min(box.w, box.h) * 0.16);
  const bool wide = face.w > face.h * 1.6;
  TextStyle style{std::min(face.h * (wide ? 0.3 : 0.16), face.w * 0.14), palette::white,
                  std::max(2.0, face.h * 0.025)};
  style.wrap = wide;
  if (content.caption.empty()) {
    motif(cr, content.motif, face.inset(face.h * 0.1));
    return;
  }
  if (wide) {
    // Banners and strips: the motif on the left, the caption filling the rest.
    const Box art = {face.x, face.y, face.h, face.h};
    motif(cr, content.motif, art.inset(face.h * 0.12));
    caption(cr, content.caption, (art.x + art.w + face.x + face.w) / 2, face.cy(),
            face.w - art.w - face.h * 0.2, style);
    return;
  }
  motif(cr, content.motif, {face.x, face.y + face.h * 0.06, face.w, face.h * 0.64});
  caption(cr, content.caption, face.cx(), face.y + face.h * 0.83, face.w * 0.9, style);
}

bool writeCard(const std::string& path, int width, int height, const Card& content) {
  Canvas canvas(width, height);
  card(canvas.cr(), canvas.box(), content, false);
  return canvas.writePng(path);
}

bool writeCardStrip(const std::string& path, int frameWidth, int frameHeight, const Card& content) {
  Canvas canvas(frameWidth * 2, frameHeight);
  for (int frame = 0; frame < 2; ++frame) {
    const Box box = {double(frame * frameWidth), 0, double(frameWidth), double(frameHeight)};
    card(canvas.cr(), box, content, frame == 1);
  }
  return canvas.writePng(path);
}

}  // namespace art
