// Motifs: small outlined pictures drawn in a 100 x 100 design square, scaled to their box.
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "tools/assetgen/art.h"

namespace art {

namespace {

// Angles in this file are radians. Cairo's y axis points down, so a growing angle turns clockwise
// on screen and 0 to pi is the lower half of a circle.
constexpr double pi = std::numbers::pi;
// Standard stroke width in design units, not pixels. The context is scaled before a painter runs,
// so in a 50 pixel square a stroke of 4 comes out 2 pixels wide.
constexpr double line = 4;

// Small details such as seeds, pupils and highlights pass w = 0; a fill of alpha 0 with a normal w
// leaves just the rim, as candy() does.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double w = line) {
  ellipsePath(cr, cx, cy, rx, ry);
  fillOutlined(cr, fill, w);
}

void rounded(cairo_t* cr, Box b, double r, Rgb fill, double w = line) {
  roundedRectPath(cr, b, r);
  fillOutlined(cr, fill, w);
}

// Cairo treats a line_to without a current point as a move_to, so after cairo_new_path the first
// point needs no special case. The closing edge is added here; callers don't repeat the first
// point.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, Rgb fill) {
  cairo_new_path(cr);
  for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
  fillOutlined(cr, fill, line);
}

// The line ends take whatever cap the context has. motif() sets round caps, while worm() called
// directly uses its caller's setting.
void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, double w,
                Rgb colour = palette::darkbrown) {
  cairo_new_path(cr);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  setColor(cr, colour);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// A flattened ellipse of 70% white, which lets the colour below show through, so it has to be
// painted after the shape it sits on.
void shine(cairo_t* cr, double cx, double cy, double r) {
  blob(cr, cx, cy, r, r * 0.7, withAlpha(palette::white, 0.7), 0);
}

// The point (cx, cy) is the centre of the mouth's arc, not of the face; the eyes sit r / 2 above
// it. For the sun, r = 14 at (50, 54) puts the eyes at x 37.4 and 62.6, y 47, and gives the mouth
// a radius of 7.7.
void smile(cairo_t* cr, double cx, double cy, double r) {
  for (double dx : {-r * 0.9, r * 0.9})
    blob(cr, cx + dx, cy - r * 0.5, r * 0.22, r * 0.28, palette::darkbrown, 0);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.55, 0.15 * pi, 0.85 * pi);
  setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, line * 0.7);
  cairo_stroke(cr);
}

void star(cairo_t* cr) {
  starPath(cr, 50, 54, 46, 21, 5);
  fillOutlined(cr, palette::yellow, line);
  shine(cr, 38, 36, 7);
}

void heart(cairo_t* cr) {
  heartPath(cr, {8, 14, 84, 78});
  fillOutlined(cr, rgb(255, 110, 140), line);
  shine(cr, 30, 32, 8);
}

void apple(cairo_t* cr) {
  blob(cr, 50, 58, 38, 35, palette::red);
  strokeLine(cr, 50, 26, 54, 10, line * 1.4);
  blob(cr, 66, 16, 12, 6, palette::leaf);
  shine(cr, 34, 44, 8);
}

void strawberry(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 94);
  // The two curves meet again at (50, 94), so the outline closes without cairo_close_path. The
  // leafy crown is painted last to cover the dip at (50, 26).
  cairo_curve_to(cr, 10, 70, 6, 24, 50, 26);
  cairo_curve_to(cr, 94, 24, 90, 70, 50, 94);
  fillOutlined(cr, palette::red, line);
  for (auto [x, y] : std::array<std::pair<double, double>, 7>{
           {{36, 44}, {52, 42}, {66, 46}, {42, 60}, {58, 60}, {48, 75}, {30, 56}}}) {
    blob(cr, x, y, 2.4, 3.4, rgb(255, 240, 160), 0);
  }
  starPath(cr, 50, 24, 22, 9, 6);
  fillOutlined(cr, palette::leaf, line * 0.8);
}

void banana(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 22);
  cairo_curve_to(cr, 20, 72, 60, 92, 92, 64);
  // Comes back along the inner edge to (30, 20). The short closing edge to (18, 22) lies under the
  // brown stem, which covers x 16 to 30 and y 12 to 24.
  cairo_curve_to(cr, 62, 74, 34, 60, 30, 20);
  cairo_close_path(cr);
  fillOutlined(cr, palette::yellow, line);
  rounded(cr, {16, 12, 14, 12}, 4, rgb(140, 100, 60));
}

void grapes(cairo_t* cr) {
  const std::array<std::pair<double, double>, 10> berries = {{{34, 34},
                                                              {50, 32},
                                                              {66, 34},
                                                              {26, 50},
                                                              {42, 50},
                                                              {58, 50},
                                                              {74, 50},
                                                              {36, 66},
                                                              {52, 66},
                                                              {46, 82}}};
  // Table order is paint order: rows run from top to bottom, 16 apart with a berry radius of 10,
  // so each lower row overlaps the one above it.
  for (auto [x, y] : berries) blob(cr, x, y, 10, 10, palette::purple, line * 0.8);
  strokeLine(cr, 50, 24, 56, 8, line * 1.2);
  blob(cr, 68, 14, 12, 6, palette::leaf);
}

void orange(cairo_t* cr) {
  blob(cr, 50, 56, 38, 38, palette::orange);
  blob(cr, 56, 18, 12, 6, palette::leaf);
  for (auto [x, y] :
       std::array<std::pair<double, double>, 4>{{{40, 50}, {62, 60}, {48, 72}, {66, 42}}}) {
    blob(cr, x, y, 1.8, 1.8, darker(palette::orange, 0.2), 0);
  }
  shine(cr, 34, 40, 8);
}

void watermelon(cairo_t* cr) {
  cairo_new_path(cr);
  // The arc bulges downwards and closing it draws the flat top as a chord, at y = 34 + 44 * sin(9
  // degrees), about 40.9.
  cairo_arc(cr, 50, 34, 44, 0.05 * pi, 0.95 * pi);
  cairo_close_path(cr);
  fillOutlined(cr, palette::leaf, line);
  cairo_new_path(cr);
  cairo_arc(cr, 50, 34, 36, 0.05 * pi, 0.95 * pi);
  cairo_close_path(cr);
  fillOutlined(cr, rgb(255, 96, 110), 0);
  // The remainder staggers the seeds: x 32, 46, 60 and 72 leave 2, 1, 0 and 0, which gives y 54,
  // 50, 46 and 46. Moving a seed sideways can therefore also move it up or down.
  for (double x : {32.0, 46.0, 60.0, 72.0})
    blob(cr, x, 46 + (int(x) % 3) * 4, 2.5, 4, palette::darkbrown, 0);
}

void candy(cairo_t* cr) {
  polygon(cr, {{26, 50}, {6, 32}, {6, 68}}, palette::pink);
  polygon(cr, {{74, 50}, {94, 32}, {94, 68}}, palette::pink);
  blob(cr, 50, 50, 27, 22, rgb(255, 120, 160));
  for (double x : {40.0, 54.0}) strokeLine(cr, x, 30, x + 8, 70, line, palette::white);
  // Draws the rim a second time, since the white stripes run onto it: one ends at (62, 70), where
  // the edge of the ellipse is at about y 69.7. The fill is fully transparent to keep the stripes
  // visible.
  blob(cr, 50, 50, 27, 22, withAlpha(palette::white, 0), line);
}

void lollipop(cairo_t* cr) {
  rounded(cr, {46, 52, 8, 44}, 4, palette::white);
  blob(cr, 50, 38, 32, 32, rgb(255, 140, 180));
  // Keeps the clip below from outliving this painter. The clip radius of 30 is the inner edge of
  // the outline, which is 4 wide around radius 32, so the spiral can't paint over it.
  Saved saved(cr);
  ellipsePath(cr, 50, 38, 30, 30);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Short straight steps of 0.1 radian approximate a spiral whose radius grows by about 26 per
  // turn. It passes the clip radius of 30 at t of about 7.1, a little over one turn, and what
  // follows is cut off.
  for (double t = 0; t < 6 * pi; t += 0.1) {
    const double r = t * 4.2;
    cairo_line_to(cr, 50 + r * std::cos(t), 38 + r * std::sin(t));
  }
  setColor(cr, palette::white);
  cairo_set_line_width(cr, line * 1.2);
  cairo_stroke(cr);
}

void cupcake(cairo_t* cr) {
  polygon(cr, {{20, 54}, {80, 54}, {72, 94}, {28, 94}}, rgb(120, 190, 240));
  // The icing's box reaches down to y 60, over the top edge of the case at y 54, so it must be
  // painted after the case.
  cloudPath(cr, {12, 20, 76, 40});
  fillOutlined(cr, palette::pink, line);
  blob(cr, 50, 18, 8, 8, palette::red);
  for (double x : {34.0, 50.0, 66.0}) strokeLine(cr, x, 60, x - 2, 88, line * 0.6);
}

void balloon(cairo_t* cr) {
  // The string goes first because the balloon and its knot overlap the point where it starts, (50,
  // 74).
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 74);
  cairo_curve_to(cr, 60, 84, 40, 88, 52, 98);
  setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, line * 0.7);
  cairo_stroke(cr);
  blob(cr, 50, 40, 30, 35, palette::red);
  polygon(cr, {{50, 74}, {44, 80}, {56, 80}}, palette::red);
  shine(cr, 38, 28, 7);
}

void sun(cairo_t* cr) {
  starPath(cr, 50, 50, 48, 34, 12);
  fillOutlined(cr, palette::orange, line);
  blob(cr, 50, 50, 30, 30, palette::yellow);
  smile(cr, 50, 54, 14);
}

void moon(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 50, 50, 42, 0.35 * pi, 1.65 * pi);
  // Runs back anticlockwise along the inner edge of the crescent; cairo_arc would go round the
  // other side of the smaller circle. Cairo joins the two arcs with a short straight line, which
  // blunts the tips.
  cairo_arc_negative(cr, 66, 44, 32, 1.45 * pi, 0.62 * pi);
  cairo_close_path(cr);
  fillOutlined(cr, rgb(255, 228, 120), line);
}

void cloud(cairo_t* cr) {
  cloudPath(cr, {4, 22, 92, 58});
  fillOutlined(cr, palette::white, line);
  smile(cr, 50, 58, 10);
}

void rainbowArc(cairo_t* cr) {
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // Radii fall from 44 to 14 in steps of 6 while the stroke is 6.5 wide, so neighbouring bands
    // overlap by 0.5 and no background shows between them.
    cairo_arc(cr, 50, 78, 44 - i * 6, pi, 2 * pi);
    setColor(cr, rainbow(i));
    cairo_set_line_width(cr, 6.5);
    cairo_stroke(cr);
  }
  // The clouds come last because they sit over the feet of the bands, which end at y 78.
  cloudPath(cr, {0, 62, 36, 30});
  fillOutlined(cr, palette::white, line);
  cloudPath(cr, {64, 62, 36, 30});
  fillOutlined(cr, palette::white, line);
}

void flower(cairo_t* cr) {
  rounded(cr, {47, 56, 6, 40}, 3, palette::leaf);
  for (int i = 0; i < 6; ++i) {
    // Six petals 60 degrees apart. Their centres are 20 from the middle and 20 from each other, so
    // petals of radius 14 overlap. They stop 6 short of the middle, and the yellow disc of radius
    // 13 closes that gap.
    const double a = i * pi / 3;
    blob(cr, 50 + 20 * std::cos(a), 40 + 20 * std::sin(a), 14, 14, palette::pink);
  }
  blob(cr, 50, 40, 13, 13, palette::yellow);
}

void fish(cairo_t* cr) {
  polygon(cr, {{70, 50}, {96, 30}, {96, 70}}, palette::orange);
  blob(cr, 44, 50, 36, 26, palette::orange);
  blob(cr, 26, 44, 4, 4.5, palette::darkbrown, 0);
  cairo_new_path(cr);
  cairo_arc(cr, 48, 50, 12, -0.4 * pi, 0.4 * pi);
  setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, line * 0.7);
  cairo_stroke(cr);
}

// The right edge of each head lines up with that of its stem: 30 + 14 = 36 + 8 = 44 and 72 + 14 =
// 78 + 8 = 86. Move a head and its stem together.
void note(cairo_t* cr) {
  rounded(cr, {38, 10, 48, 16}, 6, palette::purple);
  rounded(cr, {36, 14, 8, 66}, 3, palette::purple);
  rounded(cr, {78, 14, 8, 58}, 3, palette::purple);
  blob(cr, 30, 80, 14, 11, palette::purple);
  blob(cr, 72, 72, 14, 11, palette::purple);
}

void gift(cairo_t* cr) {
  rounded(cr, {14, 44, 72, 50}, 6, palette::red);
  rounded(cr, {8, 30, 84, 18}, 6, rgb(255, 110, 120));
  rounded(cr, {43, 30, 14, 64}, 2, palette::yellow);
  blob(cr, 36, 22, 14, 9, palette::yellow);
  blob(cr, 64, 22, 14, 9, palette::yellow);
  blob(cr, 50, 26, 7, 7, palette::orange);
}

void television(cairo_t* cr) {
  // Both aerials meet at (50, 22) on the top edge of the case, which is painted afterwards and
  // covers the joint.
  strokeLine(cr, 38, 6, 50, 22, line);
  strokeLine(cr, 64, 4, 50, 22, line);
  rounded(cr, {8, 22, 84, 62}, 14, rgb(255, 160, 90));
  rounded(cr, {18, 31, 54, 44}, 9, rgb(180, 232, 255));
  blob(cr, 82, 42, 4, 4, palette::yellow, line * 0.6);
  blob(cr, 82, 58, 4, 4, palette::yellow, line * 0.6);
  smile(cr, 45, 55, 10);
  rounded(cr, {22, 84, 12, 10}, 3, palette::darkbrown, 0);
  rounded(cr, {66, 84, 12, 10}, 3, palette::darkbrown, 0);
}

void megaphone(cairo_t* cr) {
  polygon(cr, {{22, 38}, {74, 14}, {74, 86}, {22, 62}}, palette::yellow);
  rounded(cr, {10, 36, 16, 28}, 5, palette::red);
  rounded(cr, {70, 10, 12, 80}, 6, palette::orange);
  rounded(cr, {26, 60, 14, 26}, 5, palette::red);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, 84, 50, 10 + i * 7, -0.3 * pi, 0.3 * pi);
    setColor(cr, palette::darkbrown);
    cairo_set_line_width(cr, line * 0.7);
    cairo_stroke(cr);
  }
}

void camera(cairo_t* cr) {
  rounded(cr, {30, 16, 30, 16}, 5, palette::sugarbrown);
  rounded(cr, {6, 26, 88, 62}, 14, rgb(120, 190, 240));
  blob(cr, 50, 57, 22, 22, palette::white);
  blob(cr, 50, 57, 13, 13, palette::navy);
  shine(cr, 45, 52, 4);
  blob(cr, 80, 38, 5, 5, palette::yellow, line * 0.6);
}

void calendar(cairo_t* cr) {
  rounded(cr, {10, 18, 80, 76}, 12, palette::white);
  rounded(cr, {10, 18, 80, 22}, 10, palette::red);
  for (double x : {30.0, 70.0}) rounded(cr, {x - 4, 8, 8, 20}, 4, palette::sugarbrown);
  // The tick is one open path, not two lines, so its corner at (45, 78) gets the round join that
  // motif() sets.
  cairo_new_path(cr);
  cairo_move_to(cr, 30, 64);
  cairo_line_to(cr, 45, 78);
  cairo_line_to(cr, 72, 50);
  setColor(cr, palette::leaf);
  cairo_set_line_width(cr, line * 2);
  cairo_stroke(cr);
}

// The outline is symmetrical about x = 50: each point and control point has a partner at 100 - x,
// such as (92, 34) and (8, 34). Change both sides together.
void tooth(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 20);
  cairo_curve_to(cr, 36, 8, 64, 8, 78, 20);
  cairo_curve_to(cr, 92, 34, 84, 60, 76, 92);
  cairo_curve_to(cr, 68, 96, 62, 70, 50, 64);
  cairo_curve_to(cr, 38, 70, 32, 96, 24, 92);
  cairo_curve_to(cr, 16, 60, 8, 34, 22, 20);
  fillOutlined(cr, palette::white, line);
  smile(cr, 50, 40, 10);
}

void fries(cairo_t* cr) {
  for (int i = 0; i < 6; ++i) {
    const double x = 22 + i * 10;
    // Tops step through y 10, 17 and 24 and then repeat. The fries are 50 long, so they run well
    // below y 44, where the carton painted next begins.
    rounded(cr, {x, 10 + (i % 3) * 7.0, 9, 50}, 2, palette::yellow, line * 0.7);
  }
  polygon(cr, {{14, 44}, {86, 44}, {76, 96}, {24, 96}}, palette::red);
  starPath(cr, 50, 70, 12, 5, 5);
  fillOutlined(cr, palette::yellow, line * 0.6);
}

void planet(cairo_t* cr) {
  blob(cr, 50, 52, 34, 34, palette::orange);
  cairo_new_path(cr);
  ellipsePath(cr, 50, 56, 48, 12);
  setColor(cr, palette::purple);
  cairo_set_line_width(cr, line * 1.5);
  cairo_stroke(cr);
  blob(cr, 56, 14, 10, 5, palette::leaf);
  // The face must follow the ring: the ring's upper half passes at about y 44 with a stroke 6 wide
  // and would otherwise cut across the eyes, which reach down to y 43.4.
  smile(cr, 50, 46, 12);
}

void leafMotif(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 10, 90);
  cairo_curve_to(cr, 8, 30, 50, 8, 92, 8);
  cairo_curve_to(cr, 92, 56, 60, 92, 10, 90);
  fillOutlined(cr, palette::leaf, line);
  strokeLine(cr, 14, 86, 70, 30, line * 0.7);
}

void milk(cairo_t* cr) {
  polygon(cr, {{24, 30}, {50, 10}, {76, 30}}, palette::pink);
  rounded(cr, {24, 30, 52, 64}, 6, palette::white);
  rounded(cr, {24, 46, 52, 28}, 2, palette::pink);
  heartPath(cr, {42, 52, 16, 14});
  fillOutlined(cr, palette::red, 0);
}

void icecream(cairo_t* cr) {
  polygon(cr, {{30, 52}, {70, 52}, {50, 96}}, rgb(236, 180, 110));
  blob(cr, 50, 40, 24, 22, palette::pink);
  blob(cr, 50, 22, 16, 14, rgb(255, 250, 220));
  blob(cr, 54, 8, 5, 5, palette::red);
}

}  // namespace

// Unlike motif(), this uses the box as given, so one that isn't square stretches the ghost, and it
// leaves line caps and joins to the caller. The halo takes the colour itself, the body a lighter
// shade of it.
void ghost(cairo_t* cr, Box b, Rgb colour) {
  Saved saved(cr);
  cairo_translate(cr, b.x, b.y);
  cairo_scale(cr, b.w / 100, b.h / 100);
  // A soft halo makes the ghost glow against the night sky.
  cairo_pattern_t* glow = cairo_pattern_create_radial(50, 50, 10, 50, 50, 50);
  cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
  cairo_set_source(cr, glow);
  // Paints the whole clip area, not just the box. Outside the outer circle a cairo gradient keeps
  // its last stop, which has alpha 0 here, so nothing beyond the halo changes.
  cairo_paint(cr);
  // The context holds its own reference to the source, so this one can be dropped right away.
  cairo_pattern_destroy(glow);
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 86);
  cairo_line_to(cr, 18, 44);
  cairo_arc(cr, 50, 44, 32, pi, 2 * pi);
  cairo_line_to(cr, 82, 86);
  // Four scallops, each 16 wide, go from x 82 back to 18, exactly the width of the body. The count
  // and the step have to change together, or the hem misses the left side.
  for (int i = 0; i < 4; ++i) {
    const double x = 82 - i * 16;
    cairo_curve_to(cr, x - 4, 96, x - 12, 96, x - 16, 86);
  }
  cairo_close_path(cr);
  fillOutlined(cr, lighter(colour, 0.55), line);
  blob(cr, 39, 44, 5, 7, palette::darkbrown, 0);
  blob(cr, 61, 44, 5, 7, palette::darkbrown, 0);
  blob(cr, 50, 60, 6, 5, rgb(236, 96, 110), line * 0.6);
  blob(cr, 29, 56, 5, 3, withAlpha(palette::red, 0.35), 0);
  blob(cr, 71, 56, 5, 3, withAlpha(palette::red, 0.35), 0);
}

void worm(cairo_t* cr, Box box, Rgb colour) {
  Saved saved(cr);
  cairo_translate(cr, box.x, box.y);
  // The worm has its own design space, 88 wide and 100 high; a box of other proportions stretches
  // it.
  cairo_scale(cr, box.w / 88, box.h / 100);
  // Segments from the tail up to the head, leaning as if it just popped out of a tooth.
  const std::array<std::pair<double, double>, 4> segments = {
      {{44, 88}, {36, 74}, {42, 60}, {50, 48}}};
  // Painted from the tail up, so each segment overlaps the one below, and the head drawn next
  // covers the top one.
  for (auto [x, y] : segments) blob(cr, x, y, 17, 12, colour);
  blob(cr, 48, 30, 24, 22, lighter(colour, 0.15));
  for (double x : {38.0, 58.0}) {
    // The head is centred on x 48, so the test makes each feeler lean outwards: 38 goes to 32 and
    // 58 to 64.
    strokeLine(cr, x, 12, x + (x < 48 ? -6 : 6), 0, line * 0.8);
    blob(cr, x + (x < 48 ? -6 : 6), 2, 4, 4, palette::yellow, line * 0.6);
  }
  blob(cr, 40, 28, 6, 7, palette::white, line * 0.6);
  blob(cr, 58, 28, 6, 7, palette::white, line * 0.6);
  blob(cr, 41, 29, 2.6, 3.2, palette::darkbrown, 0);
  blob(cr, 57, 29, 2.6, 3.2, palette::darkbrown, 0);
  // A cheeky grin with one fang.
  cairo_new_path(cr);
  cairo_arc(cr, 49, 38, 9, 0.1 * pi, 0.9 * pi);
  setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, line * 0.7);
  cairo_stroke(cr);
  polygon(cr, {{52, 46}, {56, 46}, {54, 51}}, palette::white);
}

namespace {

void ghostMotif(cairo_t* cr) {
  ghost(cr, {0, 0, 100, 100}, palette::green);
}
void wormMotif(cairo_t* cr) {
  // At 88 x 100 the scale inside worm() is exactly 1, and x = 6 centres it, as (100 - 88) / 2 = 6.
  worm(cr, {6, 0, 88, 100}, rgb(140, 210, 90));
}

// A painter may change colour, line width and clip freely, since motif() saves the context around
// the call.
struct Entry {
  std::string_view name;
  Motif motif;
  void (*draw)(cairo_t*);
};

// Every motif with its name in content files and its painter in the 100 x 100 square.
const std::array<Entry, 32>& entries() {
  // Keep the array size equal to the number of rows. Too many rows don't compile, but too few
  // leave entries at the end with an empty name and a null painter, which the lookups below would
  // still visit.
  static const std::array<Entry, 32> table = {{
      {"star", Motif::star, star},
      {"heart", Motif::heart, heart},
      {"apple", Motif::apple, apple},
      {"strawberry", Motif::strawberry, strawberry},
      {"banana", Motif::banana, banana},
      {"grapes", Motif::grapes, grapes},
      {"orange", Motif::orange, orange},
      {"watermelon", Motif::watermelon, watermelon},
      {"candy", Motif::candy, candy},
      {"lollipop", Motif::lollipop, lollipop},
      {"cupcake", Motif::cupcake, cupcake},
      {"balloon", Motif::balloon, balloon},
      {"sun", Motif::sun, sun},
      {"moon", Motif::moon, moon},
      {"cloud", Motif::cloud, cloud},
      {"rainbow", Motif::rainbow, rainbowArc},
      {"flower", Motif::flower, flower},
      {"fish", Motif::fish, fish},
      {"note", Motif::note, note},
      {"gift", Motif::gift, gift},
      {"television", Motif::television, television},
      {"megaphone", Motif::megaphone, megaphone},
      {"camera", Motif::camera, camera},
      {"calendar", Motif::calendar, calendar},
      {"ghost", Motif::ghost, ghostMotif},
      {"worm", Motif::worm, wormMotif},
      {"tooth", Motif::tooth, tooth},
      {"fries", Motif::fries, fries},
      {"planet", Motif::planet, planet},
      {"leaf", Motif::leaf, leafMotif},
      {"milk", Motif::milk, milk},
      {"icecream", Motif::icecream, icecream},
  }};
  return table;
}

}  // namespace

// Painters see a 100 x 100 square whatever the real size. A motif missing from the table draws
// nothing, and one listed twice would be painted twice, since the loop doesn't stop at a match.
void motif(cairo_t* cr, Motif m, Box box) {
  const Box b = box.square();
  Saved saved(cr);
  cairo_translate(cr, b.x, b.y);
  cairo_scale(cr, b.w / 100, b.h / 100);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Entry& entry : entries()) {
    if (entry.motif == m) entry.draw(cr);
  }
}

const std::vector<std::string_view>& motifNames() {
  // Built on the first call, in table order. The views point at string literals, so they stay
  // valid for the whole run.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const Entry& entry : entries()) list.push_back(entry.name);
    return list;
  }();
  return names;
}

// The match is exact, including case. An unknown name gives nullopt, which the caller has to
// handle.
std::optional<Motif> motifNamed(std::string_view name) {
  for (const Entry& entry : entries()) {
    if (entry.name == name) return entry.motif;
  }
  return std::nullopt;
}

}  // namespace art
