// The game element sheets: rainbow letters and characters, characters and ghosts,
// ingredients with the wheel and the kids' meals, and the cavity worms.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/paint_kit.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;

// The index is zero-based and picks both the letter and its colour. Frame 1 passes 0 and gives A;
// frame 19 passes 18 and gives S, so the letters must be consecutive character codes, as in ASCII.
void rainbowLetter(cairo_t* cr, Box box, int index) {
  const std::string letter(1, static_cast<char>('A' + index));
  art::caption(cr, letter, box.cx(), box.cy(), box.w - 2,
               {box.h * 0.95, art::rainbow(index), 3, palette::darkbrown});
}

void rainSheet(art::Canvas& canvas, const app::assets::Asset& asset) {
  const Character cast[] = {Character::dedu, Character::bear, Character::bunny};
  eachFrame(canvas, asset, [&](int frame, Box box) {
    if (frame <= 19) return rainbowLetter(canvas.cr(), box, frame - 1);
    // From frame 20 on, frames come in pairs per character, grey first and then coloured. Frame 25
    // gives (25 - 20) / 2 = 2, the bunny, and an odd remainder, so happy. The index is not
    // checked: a frame 26 would read past the three entries of the cast.
    const int character = (frame - 20) / 2;
    const bool coloured = (frame - 20) % 2 == 1;
    art::character(canvas.cr(), cast[character], box.inset(6), coloured ? Mood::happy : Mood::grey);
  });
}

void ghostSheet(art::Canvas& canvas, const app::assets::Asset& asset) {
  const Character cast[] = {Character::dedu, Character::chick, Character::bunny, Character::bear};
  const Rgb glows[] = {palette::green, palette::pink, palette::yellow, palette::blue,
                       palette::purple};
  eachFrame(canvas, asset, [&](int frame, Box box) {
    // Frames 1 to 8 are four characters, each happy on the odd frame and hurt on the even one.
    // Frame 6 gives (6 - 1) / 2 = 2, the bunny, hurt.
    if (frame <= 8) {
      const bool hit = frame % 2 == 0;
      art::character(canvas.cr(), cast[(frame - 1) / 2], box.inset(4),
                     hit ? Mood::hurt : Mood::happy);
      return;
    }
    // Frames 9 to 13 take the five glows in order, so the sheet must not have more than 13 frames.
    art::ghost(canvas.cr(), box, glows[frame - 9]);
  });
}

// The radii are half extents: the potato's 48 by 36 around (62, 64) covers x 14 to 110 and y 28 to
// 100 of its square.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double line) {
  art::ellipsePath(cr, cx, cy, rx, ry);
  art::fillOutlined(cr, fill, line);
}

// The six ingredients, each drawn in a 124-pixel square.
void ingredient(cairo_t* cr, Box b, int index) {
  // Only the corner of the box is used. The shapes have fixed sizes, so a frame of another size
  // moves the drawing but does not scale it.
  const double x = b.x;
  const double y = b.y;
  const double line = 5;
  switch (index) {
    case 0:  // potato
      blob(cr, x + 62, y + 64, 48, 36, art::rgb(214, 170, 100), line);
      // The offsets count from the corner of the square, not from the middle of the potato. The
      // extra pair of braces belongs to the plain array inside std::array.
      for (auto [dx, dy] : std::array<std::pair<double, double>, 3>{{{40, 54}, {74, 76}, {84, 52}}})
        blob(cr, x + dx, y + dy, 4, 3, art::rgb(150, 110, 60), 0);
      break;
    case 1:  // tomato
      blob(cr, x + 62, y + 68, 46, 42, palette::red, line);
      // Drawn after the fruit so that the leaves lie on top of it; the tomato's upper edge is at y
      // + 26, close to the star's centre at y + 30.
      art::starPath(cr, x + 62, y + 30, 22, 9, 5);
      art::fillOutlined(cr, palette::leaf, line * 0.8);
      break;
    case 2:  // cheese wedge
      // A right-angled triangle with its square corner at the bottom right. The holes below must
      // stay under the slanted edge, which at x + 60 runs at about y + 69, while the hole there
      // starts at y + 81.
      cairo_new_path(cr);
      cairo_move_to(cr, x + 14, y + 96);
      cairo_line_to(cr, x + 110, y + 96);
      cairo_line_to(cr, x + 110, y + 40);
      cairo_close_path(cr);
      art::fillOutlined(cr, palette::yellow, line);
      for (auto [dx, dy] : std::array<std::pair<double, double>, 3>{{{80, 78}, {98, 62}, {60, 86}}})
        blob(cr, x + dx, y + dy, 6, 5, art::rgb(240, 170, 30), 0);
      break;
    case 3:  // lettuce
      art::cloudPath(cr, {x + 10, y + 26, 104, 76});
      art::fillOutlined(cr, art::rgb(150, 220, 100), line);
      art::cloudPath(cr, {x + 30, y + 44, 64, 44});
      art::fillOutlined(cr, art::rgb(200, 240, 150), 0);
      break;
    case 4:  // bun
      cairo_new_path(cr);
      // With y pointing down, cairo's angles grow clockwise, so pi to 2 pi goes over the top: from
      // (12, 76) through (62, 26) to (112, 76). Closing the path adds the flat lower edge.
      cairo_arc(cr, x + 62, y + 76, 50, pi, 2 * pi);
      cairo_close_path(cr);
      art::fillOutlined(cr, art::rgb(236, 170, 90), line);
      art::roundedRectPath(cr, {x + 12, y + 80, 100, 20}, 10);
      art::fillOutlined(cr, art::rgb(236, 170, 90), line);
      // The middle seed sits 8 higher than its neighbours to follow the dome. Comparing with 62 is
      // exact because dx is copied unchanged from the list.
      for (double dx : {44.0, 62.0, 80.0})
        blob(cr, x + dx, y + 50 + (dx == 62 ? -8 : 0), 3, 5, palette::cream, 0);
      break;
    default:  // fried egg
      art::cloudPath(cr, {x + 8, y + 20, 108, 88});
      art::fillOutlined(cr, palette::white, line);
      blob(cr, x + 62, y + 66, 22, 20, palette::orange, line);
      break;
  }
}

void wheel(cairo_t* cr, Box box) {
  const double cx = box.cx();
  const double cy = box.cy();
  // Only the width counts, so the box should be square. The 16-wide rim stroke reaches 8 beyond r,
  // which leaves 4 units free at the edge: a box 400 wide has r = 188 and a rim ending at 196.
  const double r = box.w / 2 - 12;
  // Twelve slices of pi / 6, or 30 degrees, going clockwise from three o'clock. The arc joins
  // itself to the centre point with a straight line, and closing the path draws the other side.
  for (int i = 0; i < 12; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, i * pi / 6, (i + 1) * pi / 6);
    cairo_close_path(cr);
    art::fillOutlined(cr, art::lighter(art::rainbow(i), 0.15), 8);
  }
  // The rim comes after the slices so that it covers the outer ends of their outlines.
  art::ellipsePath(cr, cx, cy, r, r);
  art::setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, 16);
  cairo_stroke(cr);
  // Clockwise arrows between the rim and the hub.
  for (int i = 0; i < 3; ++i) {
    // The arrows start 120 degrees apart and sweep 90, which leaves a 30-degree gap for each head.
    const double start = i * 2 * pi / 3;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.7, start, start + pi / 2);
    art::setColor(cr, palette::white);
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    const double end = start + pi / 2;
    const double ax = cx + r * 0.7 * std::cos(end);
    const double ay = cy + r * 0.7 * std::sin(end);
    cairo_new_path(cr);
    // The head's tip lies 40 along the clockwise tangent (-sin, cos), and its base reaches 30 to
    // either side along the radius, wider than the 22-wide shaft. For the first arrow the end
    // angle is pi / 2, so the tip is at (ax - 40, ay), pointing left at the bottom of the wheel.
    cairo_move_to(cr, ax - std::sin(end) * 40, ay + std::cos(end) * 40);
    cairo_line_to(cr, ax + std::cos(end) * 30, ay + std::sin(end) * 30);
    cairo_line_to(cr, ax - std::cos(end) * 30, ay - std::sin(end) * 30);
    cairo_close_path(cr);
    art::fillOutlined(cr, palette::white, 0);
  }
  // The hub is painted last, over the points where the slices meet.
  art::ellipsePath(cr, cx, cy, r * 0.36, r * 0.36);
  art::fillOutlined(cr, palette::yellow, 10);
  art::caption(cr, "HAPPY", cx, cy, r * 0.6, {r * 0.18, palette::red, 4, palette::white});
}

void meal(cairo_t* cr, Box b, Rgb box, bool finished) {
  const Rgb colour = finished ? box : art::greyed(box);
  // The food is drawn before the box so that the box front, whose top edge is at y + 80, hides its
  // lower part. A fry from y + 30 to y + 100 loses its last 20 units this way.
  if (finished) {
    for (int i = 0; i < 5; ++i) {
      art::roundedRectPath(cr, {b.x + 46 + i * 18, b.y + 30 + (i % 2) * 10.0, 14, 70}, 3);
      art::fillOutlined(cr, palette::yellow, 4);
    }
    blob(cr, b.x + 132, b.y + 76, 30, 20, art::rgb(236, 170, 90), 5);
  } else {
    art::roundedRectPath(cr, {b.x + 44, b.y + 34, 92, 60}, 16);
    // The temporary array lives until the end of this statement, which is long enough because
    // cairo copies the dash pattern.
    cairo_set_dash(cr, std::array<double, 2>{12, 10}.data(), 2, 0);
    art::setColor(cr, palette::sugarbrown);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Without this reset the outlines of the box and the star would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, b.x + 24, b.y + 80);
  cairo_line_to(cr, b.x + 156, b.y + 80);
  cairo_line_to(cr, b.x + 142, b.y + 170);
  cairo_line_to(cr, b.x + 38, b.y + 170);
  cairo_close_path(cr);
  art::fillOutlined(cr, colour, 7);
  art::starPath(cr, b.x + 90, b.y + 124, 28, 12, 5);
  art::fillOutlined(cr, finished ? palette::yellow : palette::white, 5);
}

void cakeSheet(art::Canvas& canvas, const app::assets::Asset& asset) {
  const Rgb boxes[] = {palette::red, palette::blue, palette::leaf};
  eachFrame(canvas, asset, [&](int frame, Box box) {
    if (frame <= 6) return ingredient(canvas.cr(), box, frame - 1);
    if (frame == 7) return wheel(canvas.cr(), box);
    // From frame 8 on, each box colour has an unfinished frame and then a finished one. Frame 11
    // gives (11 - 8) / 2 = 1 and remainder 1, the finished blue meal; frame 13 is the last that
    // fits the three colours.
    meal(canvas.cr(), box, boxes[(frame - 8) / 2], (frame - 8) % 2 == 1);
  });
}

void wormSheet(art::Canvas& canvas, const app::assets::Asset& asset) {
  const Rgb kinds[] = {art::rgb(140, 210, 90), palette::purple};
  // There are two kinds, so the sheet may have at most two frames.
  eachFrame(canvas, asset,
            [&](int frame, Box box) { art::worm(canvas.cr(), box, kinds[frame - 1]); });
}

}  // namespace

void addElementPainters(PainterTable& t) {
  t.add("assets/game/game1_elements.png", rainSheet);
  t.add("assets/game/game2_elements.png", ghostSheet);
  t.add("assets/game/game3_elements.png", cakeSheet);
  t.add("assets/game/game4_elements.png", wormSheet);
}

}  // namespace assetgen
