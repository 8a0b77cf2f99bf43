/*
 * Draws the shapes of a laid-out page with cairo: filled boxes, gradients, pictures, borders and
 * list markers. The drawing calls open a Scoped, which saves cairo's state and applies the current
 * clips, before they build their own path. Box paths go through one helper that limits coordinates
 * and rounds corners. Sizes that leave nothing to paint end a call early, before cairo is touched.
 */
#include "platform/web/internal/page_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::web {

namespace {

// A hostile page may place boxes millions of units away; cairo's fixed-point coordinates
// would overflow, so every shape is cut to a generous area around the view first.
constexpr double kFar = 100000;

// Cuts the edges rather than the size, so the visible part stays in place: x = -5000000 with width
// 5000200 becomes x = -100000 with width 100200. A box wholly outside would get a negative size,
// which becomes 0.
Rect bounded(const Rect& box) {
  const double left = std::max(box.x, -kFar);
  const double top = std::max(box.y, -kFar);
  const double right = std::min(box.x + box.width, kFar);
  const double bottom = std::min(box.y + box.height, kFar);
  return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

bool rounded(const CornerRadii& r) {
  return r.topLeft > 0 || r.topRight > 0 || r.bottomRight > 0 || r.bottomLeft > 0;
}

void boxPath(cairo_t* cr, const Rect& raw, const CornerRadii& r) {
  const Rect box = bounded(raw);
  if (!rounded(r)) {
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    return;
  }
  // A radius may take at most half the shorter side, or opposite corners would overlap: in a 100
  // by 40 box a radius of 30 becomes 20.
  const double most = std::min(box.width, box.height) / 2;
  auto radius = [most](double value) { return std::clamp(value, 0.0, most); };
  const double right = box.x + box.width;
  const double bottom = box.y + box.height;
  constexpr double quarter = std::numbers::pi / 2;
  // Without a new sub-path cairo would join the first arc to any point left from earlier drawing.
  // From there each arc is joined to the one before by a straight edge, clockwise from the top
  // right; a radius of 0 gives a sharp corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - radius(r.topRight), box.y + radius(r.topRight), radius(r.topRight),
            -quarter, 0);
  cairo_arc(cr, right - radius(r.bottomRight), bottom - radius(r.bottomRight),
            radius(r.bottomRight), 0, quarter);
  cairo_arc(cr, box.x + radius(r.bottomLeft), bottom - radius(r.bottomLeft), radius(r.bottomLeft),
            quarter, 2 * quarter);
  cairo_arc(cr, box.x + radius(r.topLeft), box.y + radius(r.topLeft), radius(r.topLeft),
            2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

bool sameSide(const BorderSide& a, const BorderSide& b) {
  return a.width == b.width && a.style == b.style && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

void setColor(cairo_t* cr, Color color) {
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

}  // namespace

PagePainter::Scoped::Scoped(const PagePainter& painter) : cr_(painter.cr_) {
  cairo_save(cr_);
  // Each clip narrows the one before, so drawing is limited to the area they all share. Clipping
  // also uses up the path, which leaves the caller an empty one.
  for (const Clip& clip : painter.clips_) {
    boxPath(cr_, clip.box, clip.radii);
    cairo_clip(cr_);
  }
}

void PagePainter::fill(const Rect& box, Color color, const CornerRadii& radii) {
  if (color.a <= 0 || box.width <= 0 || box.height <= 0) return;
  Scoped scoped(*this);
  boxPath(cr_, box, radii);
  setColor(cr_, color);
  cairo_fill(cr_);
}

void PagePainter::fill(const Rect& box, const LinearGradient& gradient, const CornerRadii& radii) {
  // With two stops or more the last index is at least 1, which keeps the even spacing below from
  // dividing by zero.
  if (box.width <= 0 || box.height <= 0 || gradient.stops.size() < 2) return;
  // The gradient line runs through the box's centre at the angle, as long as the box's
  // extent along it, as CSS draws it.
  const double radians = gradient.angleDegrees * 3.14159265358979323846 / 180;
  // Angle 0 points up and 90 points right; the minus is there because y grows downwards.
  const double dx = std::sin(radians);
  const double dy = -std::cos(radians);
  // For a 200 by 100 box, 90 degrees gives (200 + 0) / 2 = 100, so the line runs from the left
  // edge to the right; 0 degrees gives 50, from the bottom edge to the top.
  const double half = (std::abs(box.width * dx) + std::abs(box.height * dy)) / 2;
  const double cx = box.x + box.width / 2;
  const double cy = box.y + box.height / 2;
  cairo_pattern_t* pattern =
      cairo_pattern_create_linear(cx - dx * half, cy - dy * half, cx + dx * half, cy + dy * half);
  const std::size_t last = gradient.stops.size() - 1;
  double previous = 0;
  for (std::size_t i = 0; i <= last; ++i) {
    const GradientStop& stop = gradient.stops[i];
    // Stops without a place share the line evenly; none goes back before the one before it.
    const double at =
        std::max(previous, stop.at.value_or(static_cast<double>(i) / static_cast<double>(last)));
    cairo_pattern_add_color_stop_rgba(pattern, at, stop.color.r, stop.color.g, stop.color.b,
                                      stop.color.a);
    previous = at;
  }
  Scoped scoped(*this);
  boxPath(cr_, box, radii);
  cairo_set_source(cr_, pattern);
  cairo_fill(cr_);
  // The context keeps its own reference to the source, so this gives up only ours.
  cairo_pattern_destroy(pattern);
}

void PagePainter::picture(cairo_surface_t* picture, const Rect& tile, Repeat repeat,
                          const Rect& area, const CornerRadii& radii) {
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  if (width <= 0 || height <= 0 || tile.width <= 0 || tile.height <= 0) return;
  Scoped scoped(*this);
  boxPath(cr_, area, radii);
  cairo_clip(cr_);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
  cairo_matrix_t matrix;
  // The matrix leads from page units to picture pixels, hence pixels divided by tile size. The
  // shift, though added second, applies first: with a 200 by 100 picture on a 100 by 50 tile at
  // (10, 20), page point (60, 45) becomes (50, 25) and then pixel (100, 50).
  cairo_matrix_init_scale(&matrix, width / tile.width, height / tile.height);
  cairo_matrix_translate(&matrix, -tile.x, -tile.y);
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_pattern_set_extend(pattern,
                           repeat == Repeat::none ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr_, pattern);
  // A picture repeated one way only fills the band of its tile the other way.
  Rect band = bounded(area);
  if (repeat == Repeat::acrossOnly || repeat == Repeat::none) {
    band.y = tile.y;
    band.height = tile.height;
  }
  if (repeat == Repeat::downOnly || repeat == Repeat::none) {
    band.x = tile.x;
    band.width = tile.width;
  }
  // Cut again, since the tile's own position and size may have replaced the bounded ones.
  const Rect cut = bounded(band);
  cairo_rectangle(cr_, cut.x, cut.y, cut.width, cut.height);
  cairo_fill(cr_);
  cairo_pattern_destroy(pattern);
}

// Strokes one straight border side. Dots and gaps are as long as the line is wide, dashes three
// times that: a width of 2 gives 2 on, 2 off or 6 on, 6 off. Other visible styles come out as an
// unbroken line.
void PagePainter::side(const BorderSide& border, double x1, double y1, double x2, double y2) {
  if (border.style == LineStyle::none || border.width <= 0 || border.color.a <= 0) return;
  cairo_set_line_width(cr_, border.width);
  const double dot = border.width;
  if (border.style == LineStyle::dotted) {
    const double pattern[] = {dot, dot};
    cairo_set_dash(cr_, pattern, 2, 0);
  } else if (border.style == LineStyle::dashed) {
    const double pattern[] = {3 * dot, 3 * dot};
    cairo_set_dash(cr_, pattern, 2, 0);
  } else {
    // The sides of a box share one saved state, so a pattern left by the side before must be
    // cleared.
    cairo_set_dash(cr_, nullptr, 0, 0);
  }
  setColor(cr_, border.color);
  cairo_move_to(cr_, std::clamp(x1, -kFar, kFar), std::clamp(y1, -kFar, kFar));
  cairo_line_to(cr_, std::clamp(x2, -kFar, kFar), std::clamp(y2, -kFar, kFar));
  cairo_stroke(cr_);
}

void PagePainter::borders(const Rect& box, const BoxBorders& b) {
  Scoped scoped(*this);
  // Rounded corners are drawn for boxes whose four sides look alike, the common case.
  if (rounded(b.radii) && sameSide(b.left, b.top) && sameSide(b.top, b.right) &&
      sameSide(b.right, b.bottom) && b.top.style != LineStyle::none && b.top.width > 0) {
    // A stroke spreads half its width to either side, so the path lies half a width inside the box
    // and its radii shrink to match. With width 4 and radius 10 the path has radius 8, and the
    // outer edge is back at 10.
    const double half = b.top.width / 2;
    const CornerRadii inner{
        std::max(0.0, b.radii.topLeft - half), std::max(0.0, b.radii.topRight - half),
        std::max(0.0, b.radii.bottomRight - half), std::max(0.0, b.radii.bottomLeft - half)};
    boxPath(cr_, {box.x + half, box.y + half, box.width - b.top.width, box.height - b.top.width},
            inner);
    setColor(cr_, b.top.color);
    cairo_set_line_width(cr_, b.top.width);
    cairo_stroke(cr_);
    return;
  }
  const double right = box.x + box.width;
  const double bottom = box.y + box.height;
  // Each side is stroked along the middle of its band.
  side(b.top, box.x, box.y + b.top.width / 2, right, box.y + b.top.width / 2);
  side(b.bottom, box.x, bottom - b.bottom.width / 2, right, bottom - b.bottom.width / 2);
  side(b.left, box.x + b.left.width / 2, box.y, box.x + b.left.width / 2, bottom);
  side(b.right, right - b.right.width / 2, box.y, right - b.right.width / 2, bottom);
}

void PagePainter::marker(MarkerShape shape, const Rect& box, Color color) {
  if (box.width <= 0 || box.height <= 0) return;
  Scoped scoped(*this);
  setColor(cr_, color);
  const Point centre = bounded(box).center();
  // The shape is centred and fits the shorter side: a 12 by 8 box gives a radius of 4, or a square
  // of side 8.
  const double radius = std::min(box.width, box.height) / 2;
  if (shape == MarkerShape::square) {
    cairo_rectangle(cr_, centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
    cairo_fill(cr_);
    return;
  }
  cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  if (shape == MarkerShape::disc) {
    cairo_fill(cr_);
  } else {
    // The outline grows with the marker but never gets thinner than 1: radius 4 gives 1, radius 8
    // gives 2.
    cairo_set_line_width(cr_, std::max(1.0, radius / 4));
    cairo_stroke(cr_);
  }
}

}  // namespace platform::web
