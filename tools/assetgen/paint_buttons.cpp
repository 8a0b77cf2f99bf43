// Buttons: the small title-bar buttons, the wide labelled buttons, the home tiles, the tick
// box, the text field and the small badges.
#include "tools/assetgen/paint_kit.h"

namespace assetgen {

namespace {

// Draws buttons, tiles, marks and badges as vector shapes, and registers a painter for each under
// its asset path. addButtonPainters only stores closures; drawing happens later, when a table
// entry is called with a canvas. Sheets with several frames go through buttonSheet, which hands
// the drawing function a box and a ButtonState per frame, while the two badges paint their whole
// canvas at once. Most sizes are fractions of the box, so the art scales with the asset. The
// helpers share one cairo context, whose colour, line width and cap style stay set until something
// changes them.
enum class Glyph { back, close, info, download };

// Builds the whole glyph as one path and strokes it once at the end, so each case only has to add
// lines. Both axes are scaled by the width and the height is ignored, so the box must be square or
// the glyph will sit off centre.
void strokeGlyph(cairo_t* cr, Glyph glyph, Box b, Rgb colour) {
  const double w = b.w;
  cairo_new_path(cr);
  switch (glyph) {
    case Glyph::back:
      cairo_move_to(cr, b.x + w * 0.62, b.y + w * 0.18);
      cairo_line_to(cr, b.x + w * 0.3, b.y + w * 0.5);
      cairo_line_to(cr, b.x + w * 0.62, b.y + w * 0.82);
      break;
    case Glyph::close:
      cairo_move_to(cr, b.x + w * 0.25, b.y + w * 0.25);
      cairo_line_to(cr, b.x + w * 0.75, b.y + w * 0.75);
      cairo_move_to(cr, b.x + w * 0.75, b.y + w * 0.25);
      cairo_line_to(cr, b.x + w * 0.25, b.y + w * 0.75);
      break;
    case Glyph::info:
      cairo_move_to(cr, b.x + w * 0.5, b.y + w * 0.46);
      cairo_line_to(cr, b.x + w * 0.5, b.y + w * 0.78);
      // The dot of the i is a line just 0.01 of the width long; the round caps set below swell it
      // into a disc as wide as the stroke, 0.15. With butt caps it would shrink to a thin sliver.
      cairo_move_to(cr, b.x + w * 0.5, b.y + w * 0.24);
      cairo_line_to(cr, b.x + w * 0.5, b.y + w * 0.25);
      break;
    case Glyph::download:
      cairo_move_to(cr, b.x + w * 0.5, b.y + w * 0.18);
      cairo_line_to(cr, b.x + w * 0.5, b.y + w * 0.62);
      cairo_move_to(cr, b.x + w * 0.3, b.y + w * 0.44);
      cairo_line_to(cr, b.x + w * 0.5, b.y + w * 0.64);
      cairo_line_to(cr, b.x + w * 0.7, b.y + w * 0.44);
      cairo_move_to(cr, b.x + w * 0.22, b.y + w * 0.8);
      cairo_line_to(cr, b.x + w * 0.78, b.y + w * 0.8);
      break;
  }
  art::setColor(cr, colour);
  cairo_set_line_width(cr, w * 0.15);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The look of a small round button of the title bar.
struct Round {
  Rgb fill;
  Rgb ink;
  Rgb outline;
};

constexpr Round light{palette::white, palette::darkbrown, palette::darkbrown};
// The fill is white at 18% opacity, so whatever lies behind the button shows through it, while
// glyph and outline stay solid white.
constexpr Round onDark{art::rgb(255, 255, 255, 0.18), palette::white, palette::white};
constexpr Round dark{art::rgb(60, 40, 40, 0.75), palette::white, palette::white};

// Draws the disc and then the glyph over it, both placed from the same centre so that they sink
// together when pressed. For a frame 100 high the radius is 36, the glyph box 57.6 square and the
// sink 4 pixels. The locked state looks the same as the resting one.
void roundButton(cairo_t* cr, Box frame, ButtonState state, const Round& look, Glyph glyph) {
  // The radius follows the height alone, so a wider frame keeps a true circle in its middle.
  const double r = frame.h * 0.36;
  const double sink = state == ButtonState::pressed ? frame.h * 0.04 : 0;
  const double cx = frame.cx();
  const double cy = frame.cy() + sink;
  art::ellipsePath(cr, cx, cy, r, r);
  const Rgb fill = state == ButtonState::pressed ? art::darker(look.fill, 0.15) : look.fill;
  art::fillOutlined(cr, fill, frame.h * 0.06, look.outline);
  strokeGlyph(cr, glyph, {cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6}, look.ink);
}

// Look and glyph are captured by value because the painter runs long after this call has returned.
Paint round(const Round& look, Glyph glyph) {
  return buttonSheet([look, glyph](cairo_t* cr, Box box, ButtonState state) {
    roundButton(cr, box, state, look, glyph);
  });
}

// A small worded button of the title bar, such as "儲存".
Paint worded(std::string label, Rgb fill) {
  return buttonSheet([label, fill](cairo_t* cr, Box box, ButtonState state) {
    labelledButton(cr, box.inset(box.h * 0.1), fill, state, label);
  });
}

// Unlike worded(), this gives the button the full frame, without the margin of a tenth of the
// height.
Paint wide(std::string label, Rgb fill) {
  return buttonSheet([label, fill](cairo_t* cr, Box box, ButtonState state) {
    labelledButton(cr, box, fill, state, label);
  });
}

void playTriangle(cairo_t* cr, Box b) {
  const Box s = b.square();
  art::ellipsePath(cr, s.cx(), s.cy(), s.w * 0.42, s.w * 0.42);
  art::fillOutlined(cr, palette::white, art::outlineFor(s.w * 1.5));
  cairo_new_path(cr);
  // The corners at 0.4, 0.4 and 0.74 average 0.513, so the triangle's centre of mass falls close
  // to the middle of the disc. Centring its extent instead would make it look shifted to the left.
  cairo_move_to(cr, s.x + s.w * 0.4, s.y + s.h * 0.28);
  cairo_line_to(cr, s.x + s.w * 0.74, s.y + s.h * 0.5);
  cairo_line_to(cr, s.x + s.w * 0.4, s.y + s.h * 0.72);
  cairo_close_path(cr);
  art::fillOutlined(cr, palette::orange, art::outlineFor(s.w * 1.5));
}

Paint homeTile(Rgb fill, art::Motif motif) {
  return buttonSheet([fill, motif](cairo_t* cr, Box box, ButtonState state) {
    // The icon callback captures by reference, so it is valid only while this call to tile() runs.
    tile(cr, box, fill, state, [&](Box icon) { art::motif(cr, motif, icon); });
  });
}

void listeningEar(cairo_t* cr, Box b);

// The pressed state stands for ticked here; rest and locked both give the empty box.
void checkBox(cairo_t* cr, Box frame, ButtonState state) {
  const Box face = frame.inset(frame.w * 0.12);
  art::roundedRectPath(cr, face, face.w * 0.22);
  art::fillOutlined(cr, palette::white, frame.w * 0.07);
  if (state != ButtonState::pressed) return;
  // Frame 2 is the ticked box.
  cairo_new_path(cr);
  cairo_move_to(cr, face.x + face.w * 0.2, face.y + face.h * 0.5);
  cairo_line_to(cr, face.x + face.w * 0.42, face.y + face.h * 0.74);
  cairo_line_to(cr, face.x + face.w * 0.86, face.y + face.h * 0.12);
  art::setColor(cr, art::rgb(60, 170, 90));
  cairo_set_line_width(cr, frame.w * 0.13);
  cairo_stroke(cr);
}

// The pressed state means that the field is being edited: the outline turns yellow and a fainter
// second line appears inside it. Insets and line widths are fixed pixels, while the corner radii
// follow the height.
void inputBox(cairo_t* cr, Box frame, ButtonState state) {
  const bool editing = state == ButtonState::pressed;
  art::roundedRectPath(cr, frame.inset(4), frame.h * 0.3);
  art::fillOutlined(cr, palette::white, 5, editing ? palette::yellow : palette::sugarbrown);
  if (!editing) return;
  art::roundedRectPath(cr, frame.inset(9), frame.h * 0.24);
  art::setColor(cr, art::withAlpha(palette::yellow, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The star's two radii, 0.48 and 0.4 of the width, lie close together, which gives a shallow
// zigzag rim instead of long spikes.
void newsBadge(art::Canvas& canvas, const app::assets::Asset&) {
  cairo_t* cr = canvas.cr();
  const Box b = canvas.box();
  art::starPath(cr, b.cx(), b.cy(), b.w * 0.48, b.w * 0.4, 14);
  art::fillOutlined(cr, palette::red, 3, palette::white);
  art::caption(cr, "新", b.cx(), b.cy(), b.w * 0.6, {b.w * 0.42, palette::white, 0});
}

// The state carries a result, not a press: frame 1 (rest) is the green tick, and any other state
// gives the pink cross.
void statusMark(cairo_t* cr, Box frame, ButtonState state) {
  const bool passed = state == ButtonState::rest;
  const Box b = frame.inset(4);
  art::ellipsePath(cr, b.cx(), b.cy(), b.w / 2, b.h / 2);
  art::fillOutlined(cr, passed ? art::rgb(90, 190, 120) : art::rgb(240, 110, 150), 5,
                    palette::white);
  cairo_new_path(cr);
  if (passed) {
    cairo_move_to(cr, b.x + b.w * 0.24, b.y + b.h * 0.52);
    cairo_line_to(cr, b.x + b.w * 0.44, b.y + b.h * 0.72);
    cairo_line_to(cr, b.x + b.w * 0.78, b.y + b.h * 0.3);
  } else {
    cairo_move_to(cr, b.x + b.w * 0.3, b.y + b.h * 0.3);
    cairo_line_to(cr, b.x + b.w * 0.7, b.y + b.h * 0.7);
    cairo_move_to(cr, b.x + b.w * 0.7, b.y + b.h * 0.3);
    cairo_line_to(cr, b.x + b.w * 0.3, b.y + b.h * 0.7);
  }
  art::setColor(cr, palette::white);
  cairo_set_line_width(cr, b.w * 0.13);
  cairo_stroke(cr);
}

// An ear seen from the side, open to the left, with two sound waves coming to it.
void listeningEar(cairo_t* cr, Box b) {
  // Working in a square keeps the ear's proportions when the box is wider or taller.
  const Box s = b.square();
  const double w = s.w;
  cairo_new_path(cr);
  // The outline runs from the front edge over the top, down the back to the lobe and up again to
  // this same point, so the closed path can be filled without a visible joining line.
  cairo_move_to(cr, s.x + w * 0.42, s.y + w * 0.32);
  cairo_curve_to(cr, s.x + w * 0.44, s.y + w * 0.08, s.x + w * 0.86, s.y + w * 0.08, s.x + w * 0.84,
                 s.y + w * 0.4);
  cairo_curve_to(cr, s.x + w * 0.83, s.y + w * 0.6, s.x + w * 0.66, s.y + w * 0.62, s.x + w * 0.64,
                 s.y + w * 0.78);
  cairo_curve_to(cr, s.x + w * 0.62, s.y + w * 0.94, s.x + w * 0.44, s.y + w * 0.94, s.x + w * 0.44,
                 s.y + w * 0.8);
  cairo_curve_to(cr, s.x + w * 0.44, s.y + w * 0.62, s.x + w * 0.4, s.y + w * 0.5, s.x + w * 0.42,
                 s.y + w * 0.32);
  cairo_close_path(cr);
  art::fillOutlined(cr, art::rgb(255, 205, 170), art::outlineFor(w * 1.5));
  // The inner fold is left open and is stroked without a fill.
  cairo_new_path(cr);
  cairo_move_to(cr, s.x + w * 0.54, s.y + w * 0.36);
  cairo_curve_to(cr, s.x + w * 0.56, s.y + w * 0.22, s.x + w * 0.74, s.y + w * 0.24, s.x + w * 0.72,
                 s.y + w * 0.42);
  cairo_curve_to(cr, s.x + w * 0.7, s.y + w * 0.52, s.x + w * 0.6, s.y + w * 0.52, s.x + w * 0.6,
                 s.y + w * 0.62);
  art::setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, w * 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The waves reuse the colour, width and round caps set for the fold. Cairo's angles are in
  // radians and pi points left, so 2.5 to 3.8 is an arc of about 75 degrees centred on the left.
  // The larger one reaches x = 0.36 - 0.28 = 0.08 of the width, still inside the square.
  for (const double radius : {0.16, 0.28}) {
    cairo_new_path(cr);
    cairo_arc(cr, s.x + w * 0.36, s.y + w * 0.5, w * radius, 2.5, 3.8);
    cairo_stroke(cr);
  }
}

void earBadge(art::Canvas& canvas, const app::assets::Asset&) {
  cairo_t* cr = canvas.cr();
  const Box b = canvas.box();
  // The radii follow width and height separately, so the rim becomes an oval on a canvas that is
  // not square, while the ear keeps its shape.
  art::ellipsePath(cr, b.cx(), b.cy(), b.w * 0.46, b.h * 0.46);
  art::fillOutlined(cr, palette::white, b.w * 0.05, art::rgb(150, 110, 210));
  listeningEar(cr, b.inset(b.w * 0.16));
}

}  // namespace

// Each key must match the asset's catalog path exactly. Adding a path a second time replaces the
// earlier painter without any message.
void addButtonPainters(PainterTable& t) {
  t.add("assets/playAlong_btn.png", buttonSheet([](cairo_t* cr, Box box, ButtonState state) {
          tile(cr, box, art::rgb(175, 140, 230), state, [cr](Box icon) { listeningEar(cr, icon); });
        }));
  t.add("assets/playAlong_ear.png", earBadge);
  t.add("assets/back_btn.png", round(light, Glyph::back));
  t.add("assets/back_btn_w.png", round(onDark, Glyph::back));
  t.add("assets/cancel_btn.png", round(light, Glyph::close));
  t.add("assets/infos_btn.png", round(light, Glyph::info));
  t.add("assets/pic_back_btn.png", round(dark, Glyph::back));
  t.add("assets/pic_save_btn.png", round(dark, Glyph::download));
  t.add("assets/save_photo_btn.png", worded("儲存", palette::orange));
  t.add("assets/share_btn.png", worded("分享", palette::blue));
  t.add("assets/check_box.png", buttonSheet(checkBox));
  t.add("assets/input_box.png", buttonSheet(inputBox));
  t.add("assets/new_news_badge.png", newsBadge);
  t.add("assets/game_status_marks.png", buttonSheet(statusMark));
  t.add("assets/news_btn.png", homeTile(palette::pink, art::Motif::megaphone));
  t.add("assets/rewards_btn.png", homeTile(palette::yellow, art::Motif::gift));
  t.add("assets/tvshow_btn.png", homeTile(art::rgb(130, 196, 246), art::Motif::television));
  t.add("assets/checkin_btn.png", homeTile(palette::green, art::Motif::calendar));
  t.add("assets/play_btn.png", buttonSheet([](cairo_t* cr, Box box, ButtonState state) {
          tile(cr, box, palette::yellow, state, [cr](Box icon) { playTriangle(cr, icon); });
        }));
  const Rgb go = palette::yellow;
  t.add("assets/game_starer_btn.png", wide("開始遊戲", palette::orange));
  t.add("assets/checkin_ok_btn.png", wide("確定", go));
  t.add("assets/send_infos_btn.png", wide("送出", go));
  t.add("assets/checkin_send_btn.png", wide("送出", go));
  t.add("assets/checkin_cancel_btn.png", wide("放棄", palette::brown));
  t.add("assets/game/games_passed_btn.png", wide("確定", art::rgb(60, 180, 150)));
  // The same pink as the cross mark in statusMark, so a change to one probably belongs in both.
  t.add("assets/game/games_failed_btn.png", wide("確定", art::rgb(240, 110, 150)));
  t.add("assets/normal_btn.png", wide("", art::lighter(palette::yellow, 0.35)));
}

}  // namespace assetgen
