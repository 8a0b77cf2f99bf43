// The 15 photo frames (three themed groups of five window shapes) and their thumbnails.
// A frame is an overlay: decorated all round, fully transparent inside its window.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/paint_kit.h"

namespace assetgen {

namespace {

// The frames are laid out in these units and scaled to the target box by photoFrame, so the
// picture and its thumbnail share one set of coordinates.
constexpr double designWidth = 512;
constexpr double designHeight = 768;

struct Theme {
  art::Backdrop scene;
  Rgb trim;
  std::array<Motif, 4> decorations;
  const char* name;
};

// Groups count from 1 to 3 and are not checked. The table is built on the first call and lives
// until the program ends, so callers may keep the reference.
const Theme& themeOf(int group) {
  static const std::array<Theme, 3> themes = {{
      {art::Backdrop::candy,
       art::rgb(255, 140, 180),
       {Motif::lollipop, Motif::candy, Motif::cupcake, Motif::heart},
       "糖果屋"},
      {art::Backdrop::circus,
       palette::red,
       {Motif::balloon, Motif::star, Motif::note, Motif::balloon},
       "馬戲團"},
      {art::Backdrop::fruit,
       palette::leaf,
       {Motif::planet, Motif::strawberry, Motif::orange, Motif::grapes},
       "水果星"},
  }};
  return themes[group - 1];
}

// A rectangle whose edges are rows of half circles bulging outwards, like a stamp.
void scallopPath(cairo_t* cr, Box b, double bump) {
  const double pi = std::numbers::pi;
  // The count is rounded down and the circles are then stretched to fill the side exactly: a side
  // of 380 with a bump of 40 gets 9 circles about 42.2 wide. Both sides must be at least one bump
  // long, or the count is zero.
  const int across = static_cast<int>(b.w / bump);
  const int down = static_cast<int>(b.h / bump);
  const double sx = b.w / across;
  const double sy = b.h / down;
  cairo_new_path(cr);
  // The four loops go clockwise from the top left corner, and each arc begins where the one before
  // it ended. Changing the order or direction of a loop would draw straight lines across the
  // shape.
  for (int i = 0; i < across; ++i) cairo_arc(cr, b.x + (i + 0.5) * sx, b.y, sx / 2, pi, 2 * pi);
  for (int i = 0; i < down; ++i) {
    cairo_arc(cr, b.x + b.w, b.y + (i + 0.5) * sy, sy / 2, -pi / 2, pi / 2);
  }
  // The lower edge runs from right to left and the left edge from bottom to top, so positions are
  // taken back from the far corner.
  for (int i = 0; i < across; ++i) {
    cairo_arc(cr, b.x + b.w - (i + 0.5) * sx, b.y + b.h, sx / 2, 0, pi);
  }
  for (int i = 0; i < down; ++i) {
    cairo_arc(cr, b.x, b.y + b.h - (i + 0.5) * sy, sy / 2, pi / 2, 3 * pi / 2);
  }
  cairo_close_path(cr);
}

// The window the photo shows through, one shape per frame number, in design units.
void windowPath(cairo_t* cr, int variant) {
  // The window spans x 56 to 456 and y 64 to 624, which keeps it above the name plate that
  // photoFrame draws from y 664.
  const Box w = {56, 64, 400, 560};
  switch (variant) {
    case 1:
      art::roundedRectPath(cr, w, 48);
      return;
    case 2:
      cairo_new_path(cr);
      cairo_move_to(cr, w.x, w.y + w.h);
      // The side stops half a width below the top, at y 264, where the half circle of radius 200
      // begins; the arch then peaks at the window's upper edge, y 64.
      cairo_line_to(cr, w.x, w.y + w.w / 2);
      cairo_arc(cr, w.cx(), w.y + w.w / 2, w.w / 2, std::numbers::pi, 2 * std::numbers::pi);
      cairo_line_to(cr, w.x + w.w, w.y + w.h);
      cairo_close_path(cr);
      return;
    case 3:
      art::ellipsePath(cr, w.cx(), w.cy(), w.w / 2, w.h / 2);
      return;
    case 4:
      // The bumps stick out about 20 beyond the rectangle they are given, so it is made smaller
      // first.
      scallopPath(cr, w.inset(20), 40);
      return;
    default:
      art::heartPath(cr, {w.x + 10, w.y + 60, w.w - 20, w.h - 80});
      return;
  }
}

// Each spot is x, y and size in design units; some begin at negative coordinates and run over the
// frame's edge.
void decorations(cairo_t* cr, const Theme& theme, int variant) {
  const std::array<std::array<double, 3>, 6> spots = {{{18, 18, 110},
                                                       {384, 10, 118},
                                                       {-10, 560, 120},
                                                       {404, 520, 110},
                                                       {200, -6, 90},
                                                       {30, 300, 80}}};
  for (std::size_t i = 0; i < spots.size(); ++i) {
    // The variant shifts which spot a motif gets, so the five frames of a group differ. In variant
    // 5, motif 0 goes to spot 5 and motif 1 wraps round to spot 0. With six spots and four motifs,
    // the first two motifs are used twice.
    const auto& s = spots[(i + variant) % spots.size()];
    art::motif(cr, theme.decorations[i % 4], {s[0], s[1], s[2], s[2]});
  }
}

// Draws frame `variant` of `group` scaled into `box`; the window is left see-through.
void photoFrame(cairo_t* cr, Box box, int group, int variant) {
  const Theme& theme = themeOf(group);
  art::Saved saved(cr);
  cairo_translate(cr, box.x, box.y);
  // The axes scale separately, so a box that is not 2 to 3 distorts the frame.
  cairo_scale(cr, box.w / designWidth, box.h / designHeight);
  cairo_push_group(cr);
  art::backdrop(cr, theme.scene, {0, 0, designWidth, designHeight});
  // A 12-wide line centred 6 inside the edge covers exactly the outer 12 units.
  art::roundedRectPath(cr, {6, 6, designWidth - 12, designHeight - 12}, 40);
  art::setColor(cr, theme.trim);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  windowPath(cr, variant);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  // Must go back to normal drawing here, or the strokes and decorations below would erase instead
  // of paint.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Filling used up the path, so the window is traced again for its border.
  windowPath(cr, variant);
  art::setColor(cr, palette::white);
  cairo_set_line_width(cr, 14);
  // Keeping the path lets the 5-wide trim line run down the middle of the 14-wide white one, with
  // 4.5 of white showing on either side.
  cairo_stroke_preserve(cr);
  art::setColor(cr, theme.trim);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Comes after the window is cleared, so motifs may overlap the opening without being cut.
  decorations(cr, theme, variant);
  art::roundedRectPath(cr, {96, 664, 320, 76}, 38);
  art::fillOutlined(cr, palette::white, 5, theme.trim);
  art::caption(cr, std::string("ZOLBI DEDU ") + theme.name, designWidth / 2, 702, 290,
               {34, palette::darkbrown, 0});
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void thumbnail(cairo_t* cr, Box frame, int group, int variant, bool selected) {
  const Box card = frame.inset(4);
  art::roundedRectPath(cr, card, 18);
  art::fillOutlined(cr, selected ? palette::yellow : palette::white, selected ? 8 : 4,
                    selected ? palette::orange : palette::sugarbrown);
  const double height = card.h - 16;
  // Keeps the 2 to 3 shape of the design: a height of 300 gives a width of 200. The width is not
  // limited to the card, so the card must be wide enough for its height.
  const double width = height * designWidth / designHeight;
  const Box picture = {card.cx() - width / 2, card.y + 8, width, height};
  // A sky-blue stand-in photo shows where the picture goes.
  cairo_rectangle(cr, picture.x, picture.y, picture.w, picture.h);
  art::setVerticalGradient(cr, picture, palette::sky, palette::white);
  cairo_fill(cr);
  photoFrame(cr, picture, group, variant);
}

}  // namespace

void addFramePainters(PainterTable& t) {
  // Registers two pictures per frame, so 30 in all; group 2, variant 4 gives the names ending in
  // 2-4.png and 2-4_thumb.png. The painters run after these loops have ended, so they must capture
  // both numbers by value.
  for (int group = 1; group <= 3; ++group) {
    for (int variant = 1; variant <= 5; ++variant) {
      const std::string name =
          "assets/pic_frames/ZOLBI_Frames_" + std::to_string(group) + "-" + std::to_string(variant);
      t.add(name + ".png", [group, variant](art::Canvas& canvas, const app::assets::Asset&) {
        photoFrame(canvas.cr(), canvas.box(), group, variant);
      });
      t.add(name + "_thumb.png",
            [group, variant](art::Canvas& canvas, const app::assets::Asset& asset) {
              eachFrame(canvas, asset, [&](int frame, Box box) {
                thumbnail(canvas.cr(), box, group, variant, frame == 2);
              });
            });
    }
  }
}

}  // namespace assetgen
