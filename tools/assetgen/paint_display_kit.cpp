// The game display kit: the progress sheet (stage bar and clock ring) and the three masks.
// A mask is opaque: white shows, black hides, and a 4-pixel black border keeps the edge hidden
// on engines that stretch a mask's border pixels outwards.
#include <cmath>
#include <numbers>

#include "tools/assetgen/paint_kit.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double maskBorder = 4;

// Ring radii shared by the clock's half ring and its dial, so the ring sits on the dial's
// track when both are centred on one point.
constexpr double ringOuter = 60;
constexpr double ringInner = 40;

void pill(cairo_t* cr, Box box) {
  art::roundedRectPath(cr, box.inset(10), (box.h - 20) / 2);
}

void barEmpty(cairo_t* cr, Box box) {
  pill(cr, box);
  art::fillOutlined(cr, art::rgb(255, 244, 236), 12);
  art::starPath(cr, box.x + box.w - 75, box.cy(), 42, 19, 5);
  art::fillOutlined(cr, art::rgb(235, 225, 225), 7);
}

void barFull(cairo_t* cr, Box box) {
  pill(cr, box);
  cairo_pattern_t* colours = cairo_pattern_create_linear(box.x, 0, box.x + box.w, 0);
  for (int i = 0; i < 6; ++i) {
    const Rgb c = art::rainbow(i);
    cairo_pattern_add_color_stop_rgb(colours, i / 5.0, c.r, c.g, c.b);
  }
  cairo_set_source(cr, colours);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(colours);
  art::setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  art::roundedRectPath(cr, {box.x + 50, box.y + 32, box.w - 100, 26}, 13);
  art::fillOutlined(cr, art::withAlpha(palette::white, 0.45), 0);
  art::starPath(cr, box.x + box.w - 75, box.cy(), 42, 19, 5);
  art::fillOutlined(cr, palette::yellow, 7);
}

// The left half of the ring, centred on the anchor point at 0.493 of the width: the right
// copy, turned about that point, then closes the ring with a small overlap and no seam.
void circleBar(cairo_t* cr, Box box) {
  const double cx = box.x + box.w * 0.493;
  const double cy = box.cy();
  art::Saved saved(cr);
  cairo_rectangle(cr, box.x, box.y, box.w / 2, box.h);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, ringOuter, 0, 2 * pi);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, ringInner, 2 * pi, 0);
  art::setColor(cr, palette::orange);
  cairo_fill(cr);
  for (double r : {ringOuter, ringInner}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    art::setColor(cr, palette::darkbrown);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
}

void halfMask(cairo_t* cr, Box box) {
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  art::setColor(cr, palette::black);
  cairo_fill(cr);
  cairo_rectangle(cr, box.x, box.y, box.w / 2, box.h);
  art::setColor(cr, palette::white);
  cairo_fill(cr);
}

void dial(cairo_t* cr, Box box) {
  const double cx = box.cx();
  const double cy = box.cy();
  art::ellipsePath(cr, cx, cy, box.w / 2 - 3, box.h / 2 - 3);
  art::fillOutlined(cr, palette::white, 5);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, (ringOuter + ringInner) / 2, 0, 2 * pi);
  art::setColor(cr, art::rgb(235, 225, 225));
  cairo_set_line_width(cr, ringOuter - ringInner);
  cairo_stroke(cr);
  art::ellipsePath(cr, cx, cy, ringInner - 8, ringInner - 8);
  art::fillOutlined(cr, palette::yellow, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - 20);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + 14, cy);
  art::setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void progressSheet(art::Canvas& canvas, const app::assets::Asset& asset) {
  cairo_t* cr = canvas.cr();
  eachFrame(canvas, asset, [&](int frame, Box box) {
    switch (frame) {
      case 1:
        return barEmpty(cr, box);
      case 2:
        return barFull(cr, box);
      case 3:
        return circleBar(cr, box);
      case 4:
        return halfMask(cr, box);
      default:
        return dial(cr, box);
    }
  });
}

// Black everywhere but the opening, which is white; `leftHalf` keeps only the opening's left
// half white.
Paint maskWithOpening(bool leftHalf) {
  return [leftHalf](art::Canvas& canvas, const app::assets::Asset&) {
    cairo_t* cr = canvas.cr();
    const Box b = canvas.box();
    cairo_rectangle(cr, 0, 0, b.w, b.h);
    art::setColor(cr, palette::black);
    cairo_fill(cr);
    const Box opening = b.inset(maskBorder);
    cairo_rectangle(cr, opening.x, opening.y, leftHalf ? b.w / 2 - maskBorder : opening.w,
                    opening.h);
    art::setColor(cr, palette::white);
    cairo_fill(cr);
  };
}

}  // namespace

void addDisplayKitPainters(PainterTable& t) {
  t.add("assets/progress_bar_sheet.png", progressSheet);
  t.add("assets/mask_frame_328x328.png", maskWithOpening(false));
  t.add("assets/mask_circle.png", maskWithOpening(true));
  t.add("assets/photomask.png", maskWithOpening(false));
}

}  // namespace assetgen
