// The check-in task sheets (stars, the hand, the fruit planet, the tree and its leaves) and
// the sponsors' success panels.
#include <array>
#include <cmath>
#include <numbers>

#include "tools/assetgen/paint_kit.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;
constexpr Rgb skin = art::rgb(255, 214, 170);

// A five-pointed star standing on two points reaches a full radius above its centre but only about
// 0.81 of it below, so the centre is lowered by 3% of the height to look balanced. Only the lit
// star gets the pale highlight.
void taskStar(cairo_t* cr, Box box, bool lit) {
  const double r = box.w * 0.46;
  art::starPath(cr, box.cx(), box.cy() + box.h * 0.03, r, r * 0.48, 5);
  art::fillOutlined(cr, lit ? palette::yellow : art::rgb(225, 220, 220), box.w * 0.06);
  if (!lit) return;
  art::ellipsePath(cr, box.cx() - r * 0.3, box.cy() - r * 0.2, r * 0.14, r * 0.1);
  art::fillOutlined(cr, art::withAlpha(palette::white, 0.8), 0);
}

// The dark stroke is 14 wider than the fill, which leaves a rim of 7 on each side: a width of 74
// is drawn over a dark bar of 88. Round caps reach half the width past both ends, and they also
// turn a zero-length bar into a full dot, which hand() relies on when `raise` is 0.
void capsule(cairo_t* cr, double x1, double y1, double x2, double y2, double width, Rgb fill) {
  // An outlined rounded bar: a wide outline stroke under a slightly narrower fill stroke.
  cairo_new_path(cr);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  art::setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, width + 14);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  art::setColor(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The tap task's hand: a fist whose index and little fingers rise by `raise` (0..1).
void hand(cairo_t* cr, Box box, double raise, bool burst) {
  art::Saved saved(cr);
  // Drawn in an 840 x 660 design, a little enlarged about the wrist so the raised fingers
  // still fit under the top edge.
  cairo_translate(cr, box.x + box.w / 2, box.y + box.h);
  // The last transform applies first, so design point (420, 680) lands on the middle of the
  // frame's bottom edge. In an 840 x 660 frame, a fully raised index finger has its outlined tip
  // at design y 106 (320 - 170 - 44), which comes out at 660 + (106 - 680) * 1.1 = 28.6, just
  // under the top edge. The sleeve runs on to design y 690, past the bottom edge, so no gap shows
  // beneath it.
  cairo_scale(cr, box.w / 840 * 1.1, box.h / 660 * 1.1);
  cairo_translate(cr, -420, -680);
  const double top = 320;
  art::roundedRectPath(cr, {330, 540, 180, 150}, 30);
  art::fillOutlined(cr, palette::blue, 14);
  for (double y : {580.0, 630.0}) {
    art::roundedRectPath(cr, {330, y, 180, 18}, 6);
    art::fillOutlined(cr, palette::white, 0);
  }
  // At raise 1 the index finger's end goes from 320 up to 150 and the little finger's from 330 up
  // to 177.
  const double reach = raise * 170;
  capsule(cr, 318, top, 318, top - reach, 74, skin);
  capsule(cr, 532, top + 10, 532, top + 10 - reach * 0.9, 64, skin);
  // The palm comes after the two fingers so that it covers their lower ends; drawn earlier, it
  // would show their round outlines on top of the hand.
  art::roundedRectPath(cr, {270, top - 10, 300, 250}, 90);
  art::fillOutlined(cr, skin, 14);
  // Folded middle and ring fingers, held by the thumb.
  for (double x : {392.0, 462.0}) {
    art::roundedRectPath(cr, {x - 36, top - 44, 72, 110}, 34);
    art::fillOutlined(cr, skin, 12);
  }
  // The thumb has to follow the folded fingers to lie across them, and its nail is centred on the
  // end point of this bar.
  capsule(cr, 250, top + 150, 470, top + 90, 78, skin);
  art::ellipsePath(cr, 470, top + 90, 22, 18);
  art::fillOutlined(cr, art::rgb(255, 236, 220), 0);
  if (raise > 0 && !burst) {
    // Little motion marks show the fingers springing up with each tap.
    for (int i = 0; i < 3; ++i) {
      const double x = 180 + i * 20;
      cairo_new_path(cr);
      cairo_move_to(cr, x, 240 + i * 40);
      cairo_line_to(cr, x - 50, 220 + i * 40);
      art::setColor(cr, palette::darkbrown);
      cairo_set_line_width(cr, 10);
      cairo_stroke(cr);
    }
  }
  if (!burst) return;
  // Each row is x, y and outer radius, in the same 840 x 660 design coordinates as the hand.
  const std::array<std::array<double, 3>, 6> stars = {{{150, 180, 60},
                                                       {700, 170, 70},
                                                       {110, 420, 40},
                                                       {740, 390, 46},
                                                       {230, 140, 34},
                                                       {620, 140, 36}}};
  for (const auto& s : stars) {
    art::starPath(cr, s[0], s[1], s[2], s[2] * 0.45, 5, s[0]);
    art::fillOutlined(cr, palette::yellow, 10);
  }
}

// The body, fruit and face scale with r, but the outlines, the leaf on top and the arrows use
// fixed pixel sizes. A different frame size would therefore change their proportions, and the
// arrows need room beyond r + 34 on all sides.
void planet(cairo_t* cr, Box box) {
  const double cx = box.cx();
  const double cy = box.cy();
  const double r = box.w * 0.4;
  art::ellipsePath(cr, cx, cy, r, r);
  art::fillOutlined(cr, palette::orange, 16);
  // Fruit spots on the surface, turning with the planet.
  const std::array<std::pair<art::Motif, std::array<double, 3>>, 5> spots = {{
      {art::Motif::strawberry, {-0.5, -0.35, 0.32}},
      {art::Motif::apple, {0.38, -0.45, 0.3}},
      {art::Motif::grapes, {0.5, 0.3, 0.3}},
      {art::Motif::banana, {-0.45, 0.42, 0.3}},
      {art::Motif::watermelon, {0.0, 0.62, 0.28}},
  }};
  // Offsets and sizes are in units of r, measured from the planet's centre to the spot's centre.
  // With r = 250 the strawberry is 80 wide and its centre lies 125 left and 87.5 above.
  for (const auto& [kind, s] : spots) {
    const double size = s[2] * r;
    art::motif(cr, kind, {cx + s[0] * r - size / 2, cy + s[1] * r - size / 2, size, size});
  }
  // The face: big eyes and a grin.
  for (double dx : {-0.22, 0.22}) {
    art::ellipsePath(cr, cx + dx * r, cy - 0.05 * r, r * 0.07, r * 0.09);
    art::fillOutlined(cr, palette::darkbrown, 0);
  }
  cairo_new_path(cr);
  // Cairo's angles grow from the right towards the bottom, since y points down, so this arc passes
  // through the lowest point and makes a smile.
  cairo_arc(cr, cx, cy + 0.05 * r, r * 0.2, 0.15 * pi, 0.85 * pi);
  art::setColor(cr, palette::darkbrown);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  art::ellipsePath(cr, cx + r * 0.1, cy - r - 18, 60, 26);
  art::fillOutlined(cr, palette::leaf, 12);
  // Clockwise arrows round the rim show which way to turn.
  for (double start : {-0.15 * pi, 0.85 * pi}) {
    cairo_new_path(cr);
    // Growing angles run clockwise on screen. The two quarter arcs start half a turn apart and
    // cover -27 to 63 and 153 to 243 degrees.
    cairo_arc(cr, cx, cy, r + 34, start, start + 0.5 * pi);
    art::setColor(cr, palette::darkbrown);
    cairo_set_line_width(cr, 30);
    cairo_stroke_preserve(cr);
    art::setColor(cr, palette::white);
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    const double end = start + 0.5 * pi;
    // (ax, ay) is where the arc ends and is the middle of the arrow head's base.
    const double ax = cx + (r + 34) * std::cos(end);
    const double ay = cy + (r + 34) * std::sin(end);
    // The head points along the clockwise tangent.
    const double tx = -std::sin(end);
    const double ty = std::cos(end);
    cairo_new_path(cr);
    // The tip lies 40 along the tangent and the base corners 30 outwards and inwards along the
    // radius. For the arc ending at 63 degrees the tangent is about (-0.89, 0.45), so that head
    // points left and down.
    cairo_move_to(cr, ax + tx * 40, ay + ty * 40);
    cairo_line_to(cr, ax + std::cos(end) * 30, ay + std::sin(end) * 30);
    cairo_line_to(cr, ax - std::cos(end) * 30, ay - std::sin(end) * 30);
    cairo_close_path(cr);
    art::fillOutlined(cr, palette::white, 6);
  }
}

// Unlike hand(), this only moves the origin to the frame's corner and does not scale, so the
// numbers are pixels and the frame has to be about 660 high. The order matters: the foliage hides
// the ends of the branches, and the translucent ground goes over the foot of the trunk.
void tree(cairo_t* cr, Box box) {
  art::Saved saved(cr);
  cairo_translate(cr, box.x, box.y);
  cairo_new_path(cr);
  cairo_move_to(cr, 250, 660);
  cairo_curve_to(cr, 270, 520, 270, 420, 240, 300);
  cairo_line_to(cr, 300, 330);
  cairo_line_to(cr, 360, 290);
  cairo_curve_to(cr, 330, 420, 330, 520, 350, 660);
  cairo_close_path(cr);
  art::fillOutlined(cr, art::rgb(170, 110, 70), 14);
  const std::array<std::array<double, 4>, 3> branches = {
      {{270, 380, 120, 250}, {330, 360, 470, 240}, {300, 330, 300, 150}}};
  for (const auto& b : branches) capsule(cr, b[0], b[1], b[2], b[3], 30, art::rgb(170, 110, 70));
  const std::array<std::array<double, 3>, 5> clumps = {
      {{120, 240, 70}, {300, 140, 80}, {480, 230, 70}, {210, 180, 60}, {400, 170, 60}}};
  for (const auto& c : clumps) {
    // A clump is centre x, centre y and half width; its box is 1.2 half widths high. {120, 240,
    // 70} becomes a box at (50, 198), 140 wide and 84 high.
    art::cloudPath(cr, {c[0] - c[2], c[1] - c[2] * 0.6, c[2] * 2, c[2] * 1.2});
    art::fillOutlined(cr, palette::grass, 12);
  }
  art::ellipsePath(cr, 300, 655, 220, 20);
  art::fillOutlined(cr, art::withAlpha(palette::leaf, 0.6), 0);
}

// The two edge curves mirror each other about the middle line, so the leaf lies on its side with a
// tip at each end.
void bigLeaf(cairo_t* cr, Box b, Rgb colour) {
  const double y = b.cy();
  cairo_new_path(cr);
  cairo_move_to(cr, b.x + 10, y);
  cairo_curve_to(cr, b.x + b.w * 0.3, b.y + 6, b.x + b.w * 0.75, b.y + 6, b.x + b.w - 8, y);
  cairo_curve_to(cr, b.x + b.w * 0.75, b.y + b.h - 6, b.x + b.w * 0.3, b.y + b.h - 6, b.x + 10, y);
  cairo_close_path(cr);
  art::fillOutlined(cr, colour, 9);
  cairo_new_path(cr);
  cairo_move_to(cr, b.x + 20, y);
  cairo_line_to(cr, b.x + b.w - 30, y);
  for (int i = 1; i < 4; ++i) {
    // The side veins leave the midrib at 0.37, 0.54 and 0.71 of the width, and both of each pair
    // slant to the right.
    const double x = b.x + b.w * (0.2 + i * 0.17);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + b.w * 0.1, y - b.h * 0.26);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + b.w * 0.1, y + b.h * 0.26);
  }
  art::setColor(cr, art::darker(colour, 0.25));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// Frame 1 is the unlit star and frame 2 the lit one, as in the other two task sheets. Frames 3 to
// 6 are the hand with raise 0, 1/3, 2/3 and 1, the last with the burst of stars. A seventh frame
// would give a raise above 1 and no burst.
void tapSheet(art::Canvas& canvas, const app::assets::Asset& asset) {
  eachFrame(canvas, asset, [&](int frame, Box box) {
    if (frame <= 2) return taskStar(canvas.cr(), box, frame == 2);
    const int step = frame - 3;
    hand(canvas.cr(), box, step / 3.0, step == 3);
  });
}

void rotateSheet(art::Canvas& canvas, const app::assets::Asset& asset) {
  eachFrame(canvas, asset, [&](int frame, Box box) {
    if (frame <= 2) return taskStar(canvas.cr(), box, frame == 2);
    // Any frame after the stars gets the same upright planet; no angle is passed in.
    planet(canvas.cr(), box);
  });
}

void shakeSheet(art::Canvas& canvas, const app::assets::Asset& asset) {
  // Frames 4, 5 and 6 are leaves A (left), C (right) and B (top).
  const Rgb leafColours[] = {palette::orange, palette::red, art::rgb(240, 200, 60)};
  eachFrame(canvas, asset, [&](int frame, Box box) {
    if (frame <= 2) return taskStar(canvas.cr(), box, frame == 2);
    if (frame == 3) return tree(canvas.cr(), box);
    // The index is valid for frames 4 to 6 only, so a sheet with more frames needs more colours in
    // the array.
    bigLeaf(canvas.cr(), box, leafColours[frame - 4]);
  });
}

struct SponsorPanel {
  // The texts are plain pointers to string literals, so copying a panel into its painter leaves
  // nothing dangling.
  const char* sponsor;
  const char* product;
  // Drawn only when `cast` is false.
  art::Motif motif;
  Rgb colour;
  bool cast;  // the cast cheering instead of the product
};

// The layout is in fixed pixels and suits a canvas 560 wide: the cast spans 70 to 490 and the
// white strip 60 to 500, both centred on 280, while the captions follow the real centre. On
// another width they would drift apart.
void sponsorPanel(art::Canvas& canvas, const SponsorPanel& ad) {
  cairo_t* cr = canvas.cr();
  const Box b = canvas.box();
  const Box face = art::panel(cr, b.inset(4), ad.colour, 48);
  {
    // The clip keeps the backdrop within the rounded face. It is confined to this block so that
    // the captions and figures drawn later are not cut by it.
    art::Saved saved(cr);
    art::roundedRectPath(cr, face.inset(14), 36);
    cairo_clip(cr);
    art::backdrop(cr, art::Backdrop::stage, face);
  }
  art::caption(cr, "恭喜！", b.cx(), 92, 420, {88, palette::red, 9, palette::white});
  art::caption(cr, "打卡成功", b.cx(), 180, 420, {56, palette::darkbrown, 6, palette::white});
  if (ad.cast) {
    const art::Character cast[] = {art::Character::bunny, art::Character::dedu,
                                   art::Character::bear};
    for (int i = 0; i < 3; ++i) {
      art::character(cr, cast[i], {70.0 + i * 140, 220, 140, 200}, art::Mood::cheer);
    }
  } else {
    art::motif(cr, ad.motif, {b.cx() - 110, 215, 220, 220});
    // Drawn after the product, whose box ends at x 390, so the chick stands slightly in front of
    // it.
    art::character(cr, art::Character::chick, {380, 300, 110, 130}, art::Mood::cheer);
  }
  art::roundedRectPath(cr, {60, 440, 440, 90}, 45);
  art::fillOutlined(cr, palette::white, 6);
  art::caption(cr, std::string(ad.sponsor) + " " + ad.product, b.cx(), 485, 400,
               {40, palette::darkbrown, 0});
}

}  // namespace

void addCheckInPainters(PainterTable& t) {
  t.add("assets/checkin_mode1.png", tapSheet);
  t.add("assets/checkin_mode2.png", rotateSheet);
  t.add("assets/checkin_mode3.png", shakeSheet);
  const std::array<std::pair<const char*, SponsorPanel>, 3> panels = {{
      {"assets/Mirel_Ad1.png", {"Mirel", "草莓牛奶", art::Motif::milk, palette::pink, false}},
      {"assets/Mirel_Ad2.png", {"Mirel", "水果優格", art::Motif::icecream, palette::green, false}},
      {"assets/ZOLBI_Ad.png", {"ZOLBI TV", "陪你一起玩", art::Motif::star, palette::yellow, true}},
  }};
  for (const auto& [path, ad] : panels) {
    // `ad` is captured by copy because `panels` is local and is gone when the painter runs.
    t.add(path, [ad](art::Canvas& canvas, const app::assets::Asset&) { sponsorPanel(canvas, ad); });
  }
}

}  // namespace assetgen
