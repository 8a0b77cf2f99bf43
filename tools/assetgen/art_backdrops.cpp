// Backdrops: whole scenes that fill their box, for backgrounds, reward pictures and frames.
#include <array>
#include <cmath>
#include <numbers>

#include "tools/assetgen/art.h"

namespace art {

namespace {

// Paints one of ten scenes into a box on a cairo context. backdrop clips to the box, wraps it in a
// Place and hands both to the scene's function, which lays a full-box gradient first and then
// paints over it from back to front. The helpers for hills, clouds, stars and flowers take
// positions as fractions of the box, so a scene adapts to the picture's size. Shapes may run past
// the edges because of the clip. Scenes share the context's path, source and line width, so the
// order of calls matters.
constexpr double pi = std::numbers::pi;

// Positions inside the box as fractions of its size.
struct Place {
  // Fractions below 0 or above 1 are allowed and land outside the box. Vertical lengths such as
  // radii also go through u, which keeps circles round when the box isn't square.
  Box b;
  double x(double f) const { return b.x + f * b.w; }
  double y(double f) const { return b.y + f * b.h; }
  double u(double f) const { return f * b.w; }  // a length relative to the width
};

void gradient(cairo_t* cr, Box b, Rgb top, Rgb bottom) {
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  setVerticalGradient(cr, b, top, bottom);
  cairo_fill(cr);
}

void hill(cairo_t* cr, const Place& p, double top, double swell, Rgb fill,
          Rgb outline = palette::darkbrown) {
  cairo_new_path(cr);
  cairo_move_to(cr, p.x(-0.1), p.y(1.1));
  cairo_line_to(cr, p.x(-0.1), p.y(top + swell));
  cairo_curve_to(cr, p.x(0.25), p.y(top - swell), p.x(0.65), p.y(top + swell * 1.5), p.x(1.1),
                 p.y(top));
  cairo_line_to(cr, p.x(1.1), p.y(1.1));
  cairo_close_path(cr);
  fillOutlined(cr, fill, outlineFor(p.b.w * 0.5), outline);
}

void cloudAt(cairo_t* cr, const Place& p, double fx, double fy, double fw, Rgb fill) {
  const double w = p.u(fw);
  cloudPath(cr, {p.x(fx) - w / 2, p.y(fy) - w * 0.3, w, w * 0.6});
  fillOutlined(cr, fill, outlineFor(w * 0.8));
}

// Star i takes its place from scatter(i) and its size from scatter(i + count), so size doesn't
// follow position. The radius runs from 0.6 to 1.0 of `size`, and each star is turned 17 degrees
// further than the last. maxY keeps the stars in the upper part of the box.
void sprinkleStars(cairo_t* cr, const Place& p, int count, double maxY, Rgb colour, double size) {
  for (int i = 0; i < count; ++i) {
    const Spot spot = scatter(i);
    const double fx = spot.x;
    const double fy = spot.y * maxY;
    const double r = p.u(size) * (0.6 + 0.4 * scatter(i + count).x);
    starPath(cr, p.x(fx), p.y(fy), r, r * 0.45, 5, i * 17.0);
    fillOutlined(cr, colour, 0);
  }
}

void flowersAlong(cairo_t* cr, const Place& p, double fy, int count) {
  for (int i = 0; i < count; ++i) {
    // Flowers sit in the middle of equal slots, then shift by up to 0.03 of the width and 0.02 of
    // the height. The sines make the row look uneven yet identical on every run.
    const double fx = (i + 0.5) / count + 0.03 * std::sin(i * 2.3);
    const double y = p.y(fy + 0.02 * std::cos(i * 1.7));
    const double r = p.u(0.014);
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * pi / 5;
      ellipsePath(cr, p.x(fx) + r * std::cos(a), y + r * std::sin(a), r, r);
      fillOutlined(cr, i % 2 == 0 ? palette::white : palette::pink, 0);
    }
    // Drawn after the petals, because it has to cover the spot where the five of them overlap.
    ellipsePath(cr, p.x(fx), y, r * 0.8, r * 0.8);
    fillOutlined(cr, palette::yellow, 0);
  }
}

void meadow(cairo_t* cr, const Place& p) {
  gradient(cr, p.b, rgb(126, 200, 240), rgb(214, 240, 250));
  ellipsePath(cr, p.x(0.9), p.y(0.03), p.u(0.14), p.u(0.14));
  fillOutlined(cr, palette::yellow, outlineFor(p.b.w * 0.3));
  cloudAt(cr, p, 0.18, 0.32, 0.3, palette::white);
  cloudAt(cr, p, 0.78, 0.42, 0.24, palette::white);
  hill(cr, p, 0.7, 0.05, rgb(168, 222, 120));
  hill(cr, p, 0.8, -0.04, palette::grass);
  flowersAlong(cr, p, 0.9, 9);
}

void dots(cairo_t* cr, const Place& p) {
  gradient(cr, p.b, palette::cream, rgb(255, 238, 226));
  const double step = p.u(0.125);
  int row = 0;
  for (double y = p.b.y + step / 2; y < p.b.y + p.b.h; y += step, ++row) {
    // Odd rows start half a step in, which staggers the dots. Both kinds of row run on past the
    // right edge, where the clip cuts them. At a width of 640 the step is 80 and a dot's radius
    // 9.6.
    for (double x = p.b.x + (row % 2) * step / 2; x < p.b.x + p.b.w + step; x += step) {
      ellipsePath(cr, x, y, step * 0.12, step * 0.12);
      fillOutlined(cr, withAlpha(row % 3 == 0 ? palette::pink : palette::yellow, 0.25), 0);
    }
  }
}

void rain(cairo_t* cr, const Place& p) {
  gradient(cr, p.b, rgb(150, 170, 200), rgb(210, 232, 245));
  for (int i = 0; i < 6; ++i) {
    Saved saved(cr);
    cairo_new_path(cr);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle. The
    // radius shrinks by 0.045 per band, the same as the line width below, so the bands touch
    // without gaps or overlap.
    cairo_arc(cr, p.x(0.5), p.y(0.62), p.u(0.62 - i * 0.045), pi, 2 * pi);
    setColor(cr, withAlpha(rainbow(i), 0.75));
    cairo_set_line_width(cr, p.u(0.045));
    cairo_stroke(cr);
  }
  // Set once for all the drops: the loop below only strokes, and the band width set above was
  // undone by Saved.
  cairo_set_line_width(cr, p.u(0.006));
  for (int i = 0; i < 40; ++i) {
    const double fx = scatter(i).x;
    const double fy = 0.12 + scatter(i).y * 0.6;
    cairo_new_path(cr);
    cairo_move_to(cr, p.x(fx), p.y(fy));
    cairo_line_to(cr, p.x(fx) - p.u(0.012), p.y(fy) + p.u(0.05));
    setColor(cr, withAlpha(palette::white, 0.7));
    cairo_stroke(cr);
  }
  // Clouds and hills come after the rain, so they cover the drops that reach into them.
  cloudAt(cr, p, 0.18, 0.08, 0.5, rgb(220, 226, 236));
  cloudAt(cr, p, 0.62, 0.05, 0.55, rgb(234, 238, 246));
  cloudAt(cr, p, 0.95, 0.12, 0.4, rgb(220, 226, 236));
  hill(cr, p, 0.74, 0.03, rgb(168, 222, 120));
  hill(cr, p, 0.82, -0.03, palette::grass);
  flowersAlong(cr, p, 0.93, 7);
}

void night(cairo_t* cr, const Place& p) {
  gradient(cr, p.b, rgb(34, 36, 84), rgb(88, 72, 140));
  sprinkleStars(cr, p, 40, 0.7, withAlpha(rgb(255, 240, 170), 0.9), 0.018);
  ellipsePath(cr, p.x(0.8), p.y(0.12), p.u(0.1), p.u(0.1));
  fillOutlined(cr, rgb(255, 236, 150), outlineFor(p.b.w * 0.3));
  ellipsePath(cr, p.x(0.77), p.y(0.11), p.u(0.018), p.u(0.018));
  fillOutlined(cr, rgb(240, 214, 120), 0);
  const Rgb glow = rgb(150, 130, 210);
  hill(cr, p, 0.76, 0.04, rgb(70, 60, 120), glow);
  hill(cr, p, 0.84, -0.03, rgb(54, 48, 96), glow);
  // Glowing mushrooms and fireflies keep the night friendly.
  for (int i = 0; i < 5; ++i) {
    const double x = p.x(0.1 + i * 0.2);
    const double y = p.y(0.79 + 0.03 * (i % 2));
    const double r = p.u(0.035 + 0.01 * (i % 3));
    // The stem starts slightly above the cap's flat edge and is drawn first, so the cap hides its
    // top and no gap shows between them.
    roundedRectPath(cr, {x - r * 0.35, y - r * 0.2, r * 0.7, r * 1.2}, r * 0.3);
    fillOutlined(cr, rgb(250, 240, 220), outlineFor(p.b.w * 0.2), glow);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, pi, 2 * pi);
    cairo_close_path(cr);
    fillOutlined(cr, i % 2 == 0 ? rgb(120, 230, 200) : rgb(255, 150, 200), outlineFor(p.b.w * 0.2),
                 glow);
  }
  for (int i = 0; i < 14; ++i) {
    // The stars above use scatter indices 0 to 79, for places and sizes, so starting at 100 gives
    // the fireflies spots of their own.
    const Spot s = scatter(i + 100);
    ellipsePath(cr, p.x(s.x), p.y(0.55 + s.y * 0.35), p.u(0.008), p.u(0.008));
    fillOutlined(cr, withAlpha(rgb(220, 255, 150), 0.9), 0);
  }
}

void diner(cairo_t* cr, const Place& p) {
  gradient(cr, p.b, rgb(255, 236, 210), rgb(255, 220, 190));
  for (int i = 0; i < 8; ++i) {
    // The stripe's height is a difference of two y values, since u would measure it by the width.
    // The stripes end at 0.62, behind the counter that starts at 0.6.
    cairo_rectangle(cr, p.x(i / 8.0), p.y(0), p.u(1 / 16.0), p.y(0.62) - p.y(0));
    setColor(cr, withAlpha(palette::pink, 0.45));
    cairo_fill(cr);
  }
  roundedRectPath(cr, {p.x(0.2), p.y(0.06), p.u(0.6), p.u(0.32)}, p.u(0.05));
  fillOutlined(cr, rgb(190, 232, 255), outlineFor(p.b.w * 0.4));
  cloudAt(cr, p, 0.4, 0.12, 0.18, palette::white);
  const double tile = p.u(1 / 8.0);
  // Tiles are square, so the number of rows depends on the box's shape. In a 260 x 260 box a tile
  // is 32.5 and the floor 78 high, which gives three rows, the last one cut by the clip.
  for (int row = 0; row * tile < p.y(1) - p.y(0.7); ++row) {
    for (int col = 0; col < 8; ++col) {
      cairo_rectangle(cr, p.x(0) + col * tile, p.y(0.7) + row * tile, tile, tile);
      setColor(cr, (row + col) % 2 == 0 ? palette::white : rgb(255, 120, 120));
      cairo_fill(cr);
    }
  }
  // Painted last to cover the lower ends of the wall stripes and the upper edge of the floor.
  roundedRectPath(cr, {p.x(-0.05), p.y(0.6), p.u(1.1), p.u(0.16)}, p.u(0.03));
  fillOutlined(cr, palette::orange, outlineFor(p.b.w * 0.4));
}

void mouth(cairo_t* cr, const Place& p) {
  // The donkey's lilac face around a wide-open mouth; the worms come out of the teeth.
  gradient(cr, p.b, rgb(196, 174, 230), rgb(176, 152, 214));
  const double cx = p.x(0.5);
  const double cy = p.y(0.52);
  const double rx = p.u(0.5);
  const double ry = p.u(0.53);
  ellipsePath(cr, cx, cy, rx, ry);
  fillOutlined(cr, rgb(150, 40, 70), outlineFor(p.b.w * 0.6));
  ellipsePath(cr, cx, cy + ry * 0.55, rx * 0.55, ry * 0.32);
  fillOutlined(cr, rgb(255, 130, 150), outlineFor(p.b.w * 0.4));
  // Twenty teeth around the ring where the worms appear.
  for (int i = 0; i < 20; ++i) {
    // Teeth are 18 degrees apart and begin half a step past the top, at -81 degrees, so a gap
    // rather than a tooth sits at the very top.
    const double a = -pi / 2 + i * 2 * pi / 20 + pi / 20;
    const double tx = cx + std::cos(a) * rx * 0.86;
    const double ty = cy + std::sin(a) * ry * 0.86;
    Saved saved(cr);
    cairo_translate(cr, tx, ty);
    // Turns the tooth so that its long side points at the middle of the mouth. At the top, where a
    // is -pi / 2, the turn is zero.
    cairo_rotate(cr, a + pi / 2);
    roundedRectPath(cr, {-p.u(0.055), -p.u(0.06), p.u(0.11), p.u(0.12)}, p.u(0.035));
    fillOutlined(cr, palette::white, outlineFor(p.b.w * 0.25));
  }
  // Nostrils above the mouth and rosy cheeks beside it.
  for (double fx : {0.4, 0.6}) {
    ellipsePath(cr, p.x(fx), p.y(0.13), p.u(0.035), p.u(0.05));
    fillOutlined(cr, rgb(120, 86, 170), 0);
  }
  for (double fx : {0.04, 0.96}) {
    ellipsePath(cr, p.x(fx), p.y(0.9), p.u(0.08), p.u(0.05));
    fillOutlined(cr, withAlpha(palette::pink, 0.8), 0);
  }
}

void candyScene(cairo_t* cr, const Place& p) {
  gradient(cr, p.b, rgb(255, 214, 230), rgb(255, 240, 246));
  cairo_set_line_width(cr, p.u(0.05));
  // The stripes lean right by 0.8 of the width on their way down, so they must start far to the
  // left to fill the lower left corner: the one for i = -7 runs from -0.84 to -0.04.
  for (int i = -10; i < 20; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, p.x(i * 0.12), p.y(0));
    cairo_line_to(cr, p.x(i * 0.12 + 0.8), p.y(1));
    setColor(cr, withAlpha(palette::white, 0.45));
    cairo_stroke(cr);
  }
}

void circus(cairo_t* cr, const Place& p) {
  gradient(cr, p.b, rgb(255, 236, 200), rgb(255, 220, 170));
  const int stripes = 10;
  for (int i = 0; i < stripes; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, p.x(0.5), p.y(-0.1));
    // The wedges fan out from a point above the box to a base below it, so neither end shows.
    // Along the base each takes 0.08 of the width and leaves 0.08 free: for i = 3 it spans 0.18 to
    // 0.26.
    cairo_line_to(cr, p.x(double(i) / stripes * 1.6 - 0.3), p.y(1.1));
    cairo_line_to(cr, p.x(double(i + 0.5) / stripes * 1.6 - 0.3), p.y(1.1));
    cairo_close_path(cr);
    setColor(cr, withAlpha(palette::red, 0.55));
    cairo_fill(cr);
  }
}

void fruitScene(cairo_t* cr, const Place& p) {
  gradient(cr, p.b, rgb(60, 150, 160), rgb(150, 220, 190));
  sprinkleStars(cr, p, 30, 1.0, withAlpha(palette::white, 0.7), 0.02);
}

void stage(cairo_t* cr, const Place& p) {
  gradient(cr, p.b, rgb(255, 222, 120), rgb(255, 246, 210));
  for (int i = 0; i < 12; ++i) {
    const double a = i * pi / 6;
    cairo_new_path(cr);
    cairo_move_to(cr, p.x(0.5), p.y(0.5));
    // cairo_arc joins the centre to the start of the arc with a line, and closing the path adds
    // the other side. Rays are 15 degrees wide, one every 30. The radius of 1.5 widths puts their
    // round ends outside the box unless it is more than about 2.8 times as tall as wide.
    cairo_arc(cr, p.x(0.5), p.y(0.5), p.u(1.5), a, a + pi / 12);
    cairo_close_path(cr);
    setColor(cr, withAlpha(palette::white, 0.35));
    cairo_fill(cr);
  }
}

}  // namespace

void backdrop(cairo_t* cr, Backdrop scene, Box box) {
  // Undoes the clip on return, along with the colours and line widths the scene leaves behind.
  Saved saved(cr);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_clip(cr);
  const Place p{box};
  switch (scene) {
    case Backdrop::meadow:
      return meadow(cr, p);
    case Backdrop::dots:
      return dots(cr, p);
    case Backdrop::rain:
      return rain(cr, p);
    case Backdrop::night:
      return night(cr, p);
    case Backdrop::diner:
      return diner(cr, p);
    case Backdrop::mouth:
      return mouth(cr, p);
    case Backdrop::candy:
      return candyScene(cr, p);
    case Backdrop::circus:
      return circus(cr, p);
    case Backdrop::fruit:
      return fruitScene(cr, p);
    case Backdrop::stage:
      return stage(cr, p);
  }
}

}  // namespace art
