/*
 * Keeps pictures already drawn at their scale, turn and fraction of a pixel, so that later frames
 * can put them down without filtering them again. placementOf() splits the context's matrix into a
 * whole-pixel shift and a remainder, and PlacedCopies finds a copy by its source and that
 * remainder. paintCopy() and maskWithCopy() add the shift back. A first request is only noted; the
 * copy is drawn at the second, and sweep() drops those not asked for since the last sweep.
 */
#include "platform/render/internal/placed_copies.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

// Beyond this many pixels from the origin a placement is drawn directly rather than kept.
constexpr double farthestShift = 1 << 24;

// Edges in device pixels; empty when right is not beyond left.
struct Bounds {
  double left;
  double top;
  double right;
  double bottom;
};

// Takes all four corners, since a turn can make any of them the outermost, and rounds outwards to
// keep partly covered pixels: 0.3 to 15.3 becomes 0 to 16.
Bounds pixelBounds(const cairo_matrix_t& m, Size box) {
  Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{box.width, 0.0},
                             std::pair{0.0, box.height}, std::pair{box.width, box.height}}) {
    double px = x;
    double py = y;
    cairo_matrix_transform_point(&m, &px, &py);
    b = {std::min(b.left, px), std::min(b.top, py), std::max(b.right, px), std::max(b.bottom, py)};
  }
  return {std::floor(b.left), std::floor(b.top), std::ceil(b.right), std::ceil(b.bottom)};
}

Bounds clipBounds(cairo_t* cr) {
  Bounds b{};
  cairo_save(cr);
  // cairo reports clip extents in user space, so the identity matrix makes them device pixels.
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &b.left, &b.top, &b.right, &b.bottom);
  cairo_restore(cr);
  return {std::floor(b.left), std::floor(b.top), std::ceil(b.right), std::ceil(b.bottom)};
}

// Such a move needs no filtering, so a copy would gain nothing.
bool wholePixelMove(const cairo_matrix_t& m) {
  return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) &&
         m.y0 == std::floor(m.y0);
}

SurfacePtr drawCopy(const PlacedCopies::Request& request, const PlacedCopies::Draw& draw) {
  const Placement& p = request.placement;
  SurfacePtr pixels = checked(cairo_image_surface_create(request.format, p.width, p.height));
  if (!pixels) return nullptr;
  // Puts pixel (left, top) of the placement at the copy's first pixel, so `draw` can work with the
  // unchanged fine matrix. It is set back to zero below, so that the copy is later placed by its
  // own corner.
  cairo_surface_set_device_offset(pixels.get(), -p.left, -p.top);
  {
    ContextPtr cr(cairo_create(pixels.get()));
    cairo_set_matrix(cr.get(), &p.fine);
    draw(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  }
  cairo_surface_flush(pixels.get());
  cairo_surface_set_device_offset(pixels.get(), 0, 0);
  return pixels;
}

}  // namespace

std::optional<Placement> placementOf(cairo_t* cr, Size box) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Written as "not less than" so that NaN is refused too; the limit also keeps the casts to int
  // in range.
  if (wholePixelMove(m) || !(std::fabs(m.x0) < farthestShift) ||
      !(std::fabs(m.y0) < farthestShift)) {
    return std::nullopt;
  }
  const Bounds drawn = pixelBounds(m, box);
  const Bounds clip = clipBounds(cr);
  const Bounds shown{std::max(drawn.left, clip.left), std::max(drawn.top, clip.top),
                     std::min(drawn.right, clip.right), std::min(drawn.bottom, clip.bottom)};
  if (!(shown.right > shown.left) || !(shown.bottom > shown.top)) return std::nullopt;
  // Floor leaves a remainder from 0 up to 1: 100.25 splits into 100 and 0.25, -3.25 into -4 and
  // 0.75.
  Placement p{.fine = m,
              .shiftX = static_cast<int>(std::floor(m.x0)),
              .shiftY = static_cast<int>(std::floor(m.y0))};
  p.fine.x0 -= p.shiftX;
  p.fine.y0 -= p.shiftY;
  // Relative to the shift: a left edge at 98 with shift 100 gives -2. A whole-pixel slide
  // therefore leaves the placement the same, unless the clip cuts it differently.
  p.left = static_cast<int>(shown.left) - p.shiftX;
  p.top = static_cast<int>(shown.top) - p.shiftY;
  p.width = static_cast<int>(shown.right - shown.left);
  p.height = static_cast<int>(shown.bottom - shown.top);
  return p;
}

// Holds what the pixels depend on. The shift is left out, so a sliding picture finds its copy
// again.
PlacedCopies::Key PlacedCopies::keyOf(const Request& request) {
  const Placement& p = request.placement;
  const cairo_matrix_t& m = p.fine;
  return {request.source,
          {request.part.x, request.part.y, request.part.width, request.part.height,
           request.drawn.width, request.drawn.height, m.xx, m.yx, m.xy, m.yy, m.x0, m.y0},
          {static_cast<int>(request.format), p.left, p.top, p.width, p.height}};
}

cairo_surface_t* PlacedCopies::copy(const Request& request, const Draw& draw) {
  const auto [found, first] = copies_.try_emplace(keyOf(request));
  Copy& copy = found->second;
  copy.asked = true;
  // A placement seen once, as in a moving picture, costs no copy. The reference keeps the source's
  // address from being reused by another surface, which would match this key.
  if (first) {
    copy.source.reset(cairo_surface_reference(request.source));
    return nullptr;
  }
  // If drawing fails, pixels stays null and the next request tries again.
  if (!copy.pixels) copy.pixels = drawCopy(request, draw);
  return copy.pixels.get();
}

void PlacedCopies::sweep() {
  std::erase_if(copies_, [](const auto& entry) { return !entry.second.asked; });
  for (auto& [key, copy] : copies_) copy.asked = false;
}

void PlacedCopies::dropFrom(const cairo_surface_t* source) {
  if (source == nullptr) return;
  std::erase_if(copies_, [&](const auto& entry) { return entry.first.source == source; });
}

// Leaves out requests that are noted but not yet drawn.
std::size_t PlacedCopies::made() const {
  return static_cast<std::size_t>(
      std::count_if(copies_.begin(), copies_.end(),
                    [](const auto& entry) { return entry.second.pixels != nullptr; }));
}

void paintCopy(cairo_t* cr, cairo_surface_t* copy, const Placement& placement, double alpha) {
  cairo_save(cr);
  // Shift plus left is a whole device pixel, so under the identity matrix the copy's pixels land
  // unfiltered.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, copy, placement.shiftX + placement.left,
                           placement.shiftY + placement.top);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void maskWithCopy(cairo_t* cr, cairo_surface_t* copy, const Placement& placement) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // Paints the context's current source through the copy's alpha. cairo fixed that source's
  // position when it was set, so the identity matrix does not move it.
  cairo_mask_surface(cr, copy, placement.shiftX + placement.left, placement.shiftY + placement.top);
  cairo_restore(cr);
}

}  // namespace platform::render
