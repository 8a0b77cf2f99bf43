// Cairo drawing of a page's boxes: backgrounds, background pictures, borders, list markers,
// and the clip rectangles of boxes that hide their overflow. The layout adapter translates
// the layout engine's calls into these; nothing here knows that engine.
#pragma once

#include <cairo.h>

#include <vector>

#include "platform/core/geometry.h"
#include "platform/web/internal/linear_gradient.h"

namespace platform::web {

struct CornerRadii {
  double topLeft = 0;
  double topRight = 0;
  double bottomRight = 0;
  double bottomLeft = 0;
};

enum class LineStyle { none, solid, dotted, dashed };

struct BorderSide {
  double width = 0;
  Color color;
  LineStyle style = LineStyle::none;
};

struct BoxBorders {
  BorderSide left;
  BorderSide top;
  BorderSide right;
  BorderSide bottom;
  CornerRadii radii;
};

enum class Repeat { both, acrossOnly, downOnly, none };

enum class MarkerShape { disc, circle, square };

// One page drawing onto a cairo context whose units are the page's pixels.
class PagePainter {
 public:
  explicit PagePainter(cairo_t* cr) : cr_(cr) {}

  void fill(const Rect& box, Color color, const CornerRadii& radii);
  void fill(const Rect& box, const LinearGradient& gradient, const CornerRadii& radii);
  // One tile of the picture at `tile`, repeated as asked, inside `area`.
  void picture(cairo_surface_t* picture, const Rect& tile, Repeat repeat, const Rect& area,
               const CornerRadii& radii);
  void borders(const Rect& box, const BoxBorders& borders);
  void marker(MarkerShape shape, const Rect& box, Color color);

  // Clips every later drawing until the matching popClip.
  void pushClip(const Rect& box, const CornerRadii& radii) { clips_.push_back({box, radii}); }
  void popClip() {
    if (!clips_.empty()) clips_.pop_back();
  }

  cairo_t* context() const { return cr_; }
  // Saves the context and applies the clips; the destructor restores it.
  class Scoped {
   public:
    explicit Scoped(const PagePainter& painter);
    ~Scoped() { cairo_restore(cr_); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

   private:
    cairo_t* cr_;
  };

 private:
  struct Clip {
    Rect box;
    CornerRadii radii;
  };
  void side(const BorderSide& side, double x1, double y1, double x2, double y2);

  cairo_t* cr_;
  std::vector<Clip> clips_;
};

}  // namespace platform::web
