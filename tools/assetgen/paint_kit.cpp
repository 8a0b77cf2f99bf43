/*
 * Maps asset paths to the functions that draw them, and holds the drawing steps those functions
 * share. The table is filled once, on first use, by one registration call per group of pictures,
 * and is only read afterwards. A sheet painter normally goes through eachFrame, which turns the
 * asset's frame rectangles into clipped drawing calls with 1-based numbers; stateOfFrame turns
 * such a number into a button look. Tiles and labelled buttons then build on the face rectangle
 * that art::buttonFace returns, so their contents follow the face in every state.
 */
#include "tools/assetgen/paint_kit.h"

#include <algorithm>

namespace assetgen {

// Returns null for an unknown path. The map's transparent comparison lets it search by string_view
// without building a string, and the pointer stays valid while the table lives and keeps the
// entry.
const Paint* PainterTable::find(std::string_view path) const {
  const auto it = painters_.find(path);
  return it == painters_.end() ? nullptr : &it->second;
}

const PainterTable& painters() {
  // Adding a path twice replaces the earlier painter, so the order of these calls matters if two
  // groups share a path.
  static const PainterTable table = [] {
    PainterTable t;
    addButtonPainters(t);
    addScenePainters(t);
    addCheckInPainters(t);
    addGamePainters(t);
    addElementPainters(t);
    addDisplayKitPainters(t);
    addRewardPainters(t);
    addFramePainters(t);
    return t;
  }();
  return table;
}

Box boxOf(const app::assets::Frame& frame) {
  return {double(frame.x), double(frame.y), double(frame.width), double(frame.height)};
}

void eachFrame(art::Canvas& canvas, const app::assets::Asset& asset,
               const std::function<void(int frame, Box box)>& draw) {
  cairo_t* cr = canvas.cr();
  for (std::size_t i = 0; i < asset.frames.size(); ++i) {
    const Box box = boxOf(asset.frames[i]);
    // A cairo clip can only shrink. Without saving and restoring around each frame, the second
    // clip would be cut down to its overlap with the first.
    art::Saved saved(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    draw(static_cast<int>(i) + 1, box);
  }
}

ButtonState stateOfFrame(int frame) {
  if (frame == 2) return ButtonState::pressed;
  if (frame == 3) return ButtonState::locked;
  return ButtonState::rest;
}

void labelledButton(cairo_t* cr, Box frame, art::Rgb fill, ButtonState state,
                    std::string_view label) {
  const Box face = art::buttonFace(cr, frame, fill, state, frame.h * 0.42);
  // The text is 62% of the face height but at most 54: a face 60 high gives 37.2, one 100 high
  // gives 54. The outline is 9% of that and never thinner than 2.5.
  const double size = std::min(face.h * 0.62, 54.0);
  art::caption(cr, label, face.cx(), face.cy(), face.w * 0.9,
               {size, palette::white, std::max(2.5, size * 0.09)});
}

void padlock(cairo_t* cr, Box box) {
  const Box b = box.square();
  const double line = art::outlineFor(b.w * 1.5);
  cairo_new_path(cr);
  // Cairo raises an end angle that is below the start by full turns, so this goes from pi to 2 pi,
  // over the top. The shackle ends at the height where the body begins.
  cairo_arc(cr, b.cx(), b.y + b.h * 0.42, b.w * 0.22, 3.14159, 0);
  art::setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, b.w * 0.1);
  cairo_stroke(cr);
  art::roundedRectPath(cr, {b.x + b.w * 0.18, b.y + b.h * 0.42, b.w * 0.64, b.h * 0.5}, b.w * 0.1);
  art::fillOutlined(cr, palette::yellow, line);
  art::ellipsePath(cr, b.cx(), b.y + b.h * 0.64, b.w * 0.07, b.w * 0.07);
  art::fillOutlined(cr, palette::darkbrown, 0);
}

void tile(cairo_t* cr, Box frame, art::Rgb fill, ButtonState state,
          const std::function<void(Box)>& icon) {
  const Box face = art::buttonFace(cr, frame.inset(frame.w * 0.02), fill, state, frame.w * 0.2);
  const Box iconBox = face.inset(face.w * 0.1);
  if (state != ButtonState::locked) {
    icon(iconBox);
    return;
  }
  // A locked tile shows its icon faded under a padlock.
  cairo_push_group(cr);
  icon(iconBox);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.35);
  padlock(cr, {face.x + face.w * 0.3, face.y + face.h * 0.25, face.w * 0.4, face.h * 0.5});
}

Paint buttonSheet(const std::function<void(cairo_t*, Box, ButtonState)>& draw) {
  // The drawing function is copied into the painter, which runs long after this call.
  return [draw](art::Canvas& canvas, const app::assets::Asset& asset) {
    eachFrame(canvas, asset,
              [&](int frame, Box box) { draw(canvas.cr(), box, stateOfFrame(frame)); });
  };
}

}  // namespace assetgen
