// Pictures resampled onto the pixel grid for one placement. A picture drawn scaled, turned or
// at a fraction of a pixel makes pixman filter every pixel again on each frame (for a picture
// shrunk by two thirds, a convolution per pixel). An object that stays put asks for the same
// filtered pixels frame after frame, so from its second frame on they are kept and each frame
// only copies them, a whole number of pixels away: the same pixels as filtering anew.
#pragma once

#include <array>
#include <compare>
#include <functional>
#include <map>
#include <optional>

#include "platform/core/geometry.h"
#include "platform/render/cairo_handles.h"

namespace platform::render {

// Where a box of user space lands on the pixel grid.
struct Placement {
  // The user-to-pixel matrix less its whole pixels of translation, which are `shiftX/Y`.
  cairo_matrix_t fine;
  int shiftX = 0;
  int shiftY = 0;
  // The pixels that the box covers inside the clip, relative to the shift.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The placement of a box at the origin of the context's current user space; none when the
// matrix moves by whole pixels only (pixman copies such a picture without filtering) or when
// nothing of the box shows.
std::optional<Placement> placementOf(cairo_t* cr, Size box);

class PlacedCopies {
 public:
  // What a copy holds: `part` of `source` drawn `drawn` large at `placement`.
  struct Request {
    cairo_surface_t* source;
    Rect part;
    Size drawn;
    cairo_format_t format;
    const Placement& placement;
  };
  // Draws into a context whose matrix is the placement's fine matrix.
  using Draw = std::function<void(cairo_t*)>;

  // The copy of a request also made in an earlier frame, drawn by `draw` on the second
  // request; null the first time (the caller draws directly) or when it cannot be made.
  cairo_surface_t* copy(const Request& request, const Draw& draw);
  // Drops the copies not asked for since the last sweep.
  void sweep();
  // Drops the copies made from `source` now.
  void dropFrom(const cairo_surface_t* source);
  // How many copies are made (requests seen once hold none yet).
  std::size_t made() const;

 private:
  struct Key {
    const cairo_surface_t* source;
    std::array<double, 12> geometry;  // part, drawn size, fine matrix
    std::array<int, 5> pixels;        // format and covered pixels
    auto operator<=>(const Key&) const = default;
  };
  struct Copy {
    SurfacePtr source;  // held, so no other picture takes its address while the key lives
    SurfacePtr pixels;
    bool asked = true;
  };
  static Key keyOf(const Request& request);

  std::map<Key, Copy> copies_;
};

// Paints (or masks with) a copy at its placement in the context's pixel grid.
void paintCopy(cairo_t* cr, cairo_surface_t* copy, const Placement& placement, double alpha);
void maskWithCopy(cairo_t* cr, cairo_surface_t* copy, const Placement& placement);

}  // namespace platform::render
