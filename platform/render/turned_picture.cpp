#include "platform/render/internal/turned_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace platform::render {

namespace {

constexpr double unit = 1e-9;  // how far from exactly one pixel a scale may be
constexpr int weightBits = 7;  // pixman's bilinear weights
constexpr int fixedBits = 16;  // sample positions in 16.16 fixed point
constexpr int weightOne = 1 << weightBits;

struct PixelRect {
  int left;
  int top;
  int right;
  int bottom;
};

// The part of the picture as rows of pixels.
struct Source {
  const std::uint32_t* pixels;  // the part's first pixel
  int stride;                   // pixels from one row to the next
  int width;
  int height;
  std::uint32_t at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : pixels[y * stride + x];
  }
};

bool turnedAtOwnSize(const cairo_matrix_t& m) {
  const bool turned = m.xy != 0 || m.yx != 0;
  return turned && std::fabs(std::hypot(m.xx, m.yx) - 1) < unit &&
         std::fabs(std::hypot(m.xy, m.yy) - 1) < unit &&
         std::fabs(m.xx * m.yy - m.xy * m.yx) > 1 - unit;
}

std::optional<Source> sourceOf(cairo_surface_t* picture, Rect part) {
  if (cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32 ||
      part.x != std::floor(part.x) || part.y != std::floor(part.y) ||
      part.width != std::floor(part.width) || part.height != std::floor(part.height)) {
    return std::nullopt;
  }
  cairo_surface_flush(picture);
  const int stride = cairo_image_surface_get_stride(picture) / 4;
  const auto* pixels =
      reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture));
  if (pixels == nullptr) return std::nullopt;
  const auto x = static_cast<int>(part.x);
  const auto y = static_cast<int>(part.y);
  return Source{pixels + y * stride + x, stride, static_cast<int>(part.width),
                static_cast<int>(part.height)};
}

// Transparent outer rings: outside them neither cairo's padding nor its clip changes a pixel.
bool clearEdges(const Source& s) {
  constexpr int rings = 2;
  if (s.width <= 2 * rings || s.height <= 2 * rings) return false;
  const auto clear = [&](int x, int y) { return (s.pixels[y * s.stride + x] >> 24) == 0; };
  for (int ring = 0; ring < rings; ++ring) {
    for (int x = 0; x < s.width; ++x) {
      if (!clear(x, ring) || !clear(x, s.height - 1 - ring)) return false;
    }
    for (int y = 0; y < s.height; ++y) {
      if (!clear(ring, y) || !clear(s.width - 1 - ring, y)) return false;
    }
  }
  return true;
}

// The clip as whole-pixel device rectangles inside the target; none when it is another shape.
std::optional<std::vector<PixelRect>> clipRects(cairo_t* cr, int width, int height) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  cairo_restore(cr);
  std::optional<std::vector<PixelRect>> rects;
  if (list->status == CAIRO_STATUS_SUCCESS) {
    rects.emplace();
    for (int i = 0; i < list->num_rectangles && rects; ++i) {
      const cairo_rectangle_t& r = list->rectangles[i];
      if (r.x != std::floor(r.x) || r.y != std::floor(r.y) || r.width != std::floor(r.width) ||
          r.height != std::floor(r.height)) {
        rects.reset();
        break;
      }
      rects->push_back({std::max(0, static_cast<int>(r.x)), std::max(0, static_cast<int>(r.y)),
                        std::min(width, static_cast<int>(r.x + r.width)),
                        std::min(height, static_cast<int>(r.y + r.height))});
    }
  }
  cairo_rectangle_list_destroy(list);
  return rects;
}

// How far from the part's centre its shown pixels reach: the largest distance of a pixel that is
// not transparent, from its centre. Measured once per picture and part and kept with the picture.
struct Reach {
  Rect part;
  double radius;
};
using Reaches = std::vector<Reach>;
const cairo_user_data_key_t reachesKey{};

double measuredReach(const Source& s) {
  double most = 0;
  const double cx = s.width / 2.0;
  const double cy = s.height / 2.0;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (s.pixels[y * s.stride + x] >> 24 == 0) continue;
      most = std::max(most, std::hypot(x + 0.5 - cx, y + 0.5 - cy));
    }
  }
  return most;
}

double reachOf(cairo_surface_t* picture, const Source& s, Rect part) {
  auto* reaches = static_cast<Reaches*>(cairo_surface_get_user_data(picture, &reachesKey));
  if (reaches == nullptr) {
    reaches = new Reaches;
    if (cairo_surface_set_user_data(picture, &reachesKey, reaches, [](void* kept) {
          delete static_cast<Reaches*>(kept);
        }) != CAIRO_STATUS_SUCCESS) {
      delete reaches;
      return measuredReach(s);
    }
  }
  for (const Reach& known : *reaches) {
    if (known.part.x == part.x && known.part.y == part.y && known.part.width == part.width &&
        known.part.height == part.height) {
      return known.radius;
    }
  }
  reaches->push_back({part, measuredReach(s)});
  return reaches->back().radius;
}

// Two channels a lane, 16 bits apart: the vertical blend of a column's two pixels.
std::uint32_t blendPair(std::uint32_t top, std::uint32_t bottom, std::uint32_t wy) {
  return top * (weightOne - wy) + bottom * wy;
}

// Spreads two 16-bit lanes 32 bits apart, so the horizontal blend's products cannot meet.
std::uint64_t spread(std::uint32_t lanes) {
  return (lanes & 0xffff) | (static_cast<std::uint64_t>(lanes >> 16) << 32);
}

std::uint32_t joined(std::uint64_t lanes) {
  return static_cast<std::uint32_t>((lanes & 0xff) | ((lanes >> 32) & 0xff) << 16);
}

// Premultiplied bilinear sample of four neighbours with seven-bit weights, truncated as pixman.
std::uint32_t bilinear(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br,
                       std::uint32_t wx, std::uint32_t wy) {
  constexpr std::uint32_t lanes = 0x00ff00ff;
  const std::uint32_t leftRb = blendPair(tl & lanes, bl & lanes, wy);
  const std::uint32_t leftAg = blendPair((tl >> 8) & lanes, (bl >> 8) & lanes, wy);
  const std::uint32_t rightRb = blendPair(tr & lanes, br & lanes, wy);
  const std::uint32_t rightAg = blendPair((tr >> 8) & lanes, (br >> 8) & lanes, wy);
  const std::uint64_t wide = weightOne - wx;
  const std::uint64_t rb = (spread(leftRb) * wide + spread(rightRb) * wx) >> (2 * weightBits);
  const std::uint64_t ag = (spread(leftAg) * wide + spread(rightAg) * wx) >> (2 * weightBits);
  return joined(rb) | joined(ag) << 8;
}

// Premultiplied source over destination, rounded as pixman.
std::uint32_t over(std::uint32_t source, std::uint32_t destination) {
  constexpr std::uint32_t lanes = 0x00ff00ff;
  const std::uint32_t keep = 255 - (source >> 24);
  std::uint32_t rb = (destination & lanes) * keep + 0x00800080;
  rb = ((rb + ((rb >> 8) & lanes)) >> 8) & lanes;
  std::uint32_t ag = ((destination >> 8) & lanes) * keep + 0x00800080;
  ag = (ag + ((ag >> 8) & lanes)) & ~lanes;
  return (rb | ag) + source;
}

// The four neighbours of a sample, those beyond the part transparent; `inside` when all four
// are known to lie in it.
template <bool inside>
std::uint32_t sample(const Source& s, std::int32_t u, std::int32_t v) {
  const int x = u >> fixedBits;
  const int y = v >> fixedBits;
  std::uint32_t tl, tr, bl, br;
  if (inside) {
    // Two neighbours a load: four equal ones (most of a flat picture) compare at once.
    const std::uint32_t* p = s.pixels + y * s.stride + x;
    std::uint64_t top;
    std::uint64_t bottom;
    std::memcpy(&top, p, sizeof top);
    std::memcpy(&bottom, p + s.stride, sizeof bottom);
    tl = static_cast<std::uint32_t>(top);
    if (top == bottom && (top >> 32) == tl) return tl;
    tr = static_cast<std::uint32_t>(top >> 32);
    bl = static_cast<std::uint32_t>(bottom);
    br = static_cast<std::uint32_t>(bottom >> 32);
  } else {
    tl = s.at(x, y);
    tr = s.at(x + 1, y);
    bl = s.at(x, y + 1);
    br = s.at(x + 1, y + 1);
  }
  // Between four equal neighbours the weights add up to the pixel itself.
  if (tl == tr && tl == bl && tl == br) return tl;
  constexpr int toWeight = fixedBits - weightBits;
  const auto wx = static_cast<std::uint32_t>(u >> toWeight) & (weightOne - 1);
  const auto wy = static_cast<std::uint32_t>(v >> toWeight) & (weightOne - 1);
  return bilinear(tl, tr, bl, br, wx, wy);
}

// Where a row's samples lie: u and v of its first column in 16.16 fixed point and their steps.
struct Walk {
  std::int32_t u;
  std::int32_t v;
  std::int32_t du;
  std::int32_t dv;
};

template <bool inside>
void paintRun(const Source& s, std::uint32_t* row, int from, int to, Walk& walk) {
  for (int x = from; x < to; ++x, walk.u += walk.du, walk.v += walk.dv) {
    const std::uint32_t pixel = sample<inside>(s, walk.u, walk.v);
    if (pixel == 0) continue;
    row[x] = (pixel >> 24) == 255 ? pixel : over(pixel, row[x]);
  }
}

// The columns of a row whose sample lies within `low` to `high` on both axes of the part: u and
// v run linearly along the row, from (u0, v0) at column 0 by (du, dv) a column.
bool columnsWithin(double u0, double v0, double du, double dv, double low, Size high, double& from,
                   double& to) {
  from = -INFINITY;
  to = INFINITY;
  const auto within = [&](double slope, double start, double top) {
    if (slope == 0) return start > low && start < top;
    double a = (low - start) / slope;
    double b = (top - start) / slope;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
    return true;
  };
  return within(du, u0, high.width) && within(dv, v0, high.height) && to > from;
}

int columnAtOrAfter(double x, int least, int most) {
  return std::clamp(static_cast<int>(std::ceil(x)), least, most);
}

// One row: the columns whose samples may not be transparent, checked at the part's edges and
// read straight inside them.
// The shown pixels of the turned part: within `radius` device pixels of where its centre lands.
struct Disc {
  double x;
  double y;
  double radius;
};

// The columns of row y within the disc, or none.
bool columnsOnDisc(const Disc& disc, int y, int& from, int& to) {
  const double dy = y + 0.5 - disc.y;
  if (std::fabs(dy) >= disc.radius) return false;
  const double half = std::sqrt(disc.radius * disc.radius - dy * dy);
  from = static_cast<int>(std::floor(disc.x - half - 0.5));
  to = static_cast<int>(std::ceil(disc.x + half - 0.5)) + 1;
  return true;
}

void paintRow(const cairo_matrix_t& inverse, const Source& s, std::uint32_t* row, int y, int left,
              int right, const Disc& disc) {
  int discFrom = 0;
  int discTo = 0;
  if (!columnsOnDisc(disc, y, discFrom, discTo)) return;
  const double cy = y + 0.5;
  // Column x samples at its centre, x + 0.5, less half a pixel to the top-left neighbour.
  const double u0 = inverse.xy * cy + inverse.x0 - 0.5 + inverse.xx * 0.5;
  const double v0 = inverse.yy * cy + inverse.y0 - 0.5 + inverse.yx * 0.5;
  double from = 0;
  double to = 0;
  const Size size{static_cast<double>(s.width), static_cast<double>(s.height)};
  if (!columnsWithin(u0, v0, inverse.xx, inverse.yx, -1, size, from, to)) return;
  const int first = columnAtOrAfter(from - 1, left, right);
  const int last = columnAtOrAfter(to + 1, first, right);
  // A margin of a pixel keeps the fixed-point walk's rounding inside.
  double safeFrom = 0;
  double safeTo = 0;
  int inner = last;
  int innerEnd = last;
  if (columnsWithin(u0, v0, inverse.xx, inverse.yx, 1, {size.width - 3, size.height - 3}, safeFrom,
                    safeTo)) {
    inner = columnAtOrAfter(safeFrom, first, last);
    innerEnd = std::clamp(static_cast<int>(std::floor(safeTo)), inner, last);
  }
  constexpr double one = 1 << fixedBits;
  Walk walk{static_cast<std::int32_t>(std::floor((u0 + inverse.xx * first) * one)),
            static_cast<std::int32_t>(std::floor((v0 + inverse.yx * first) * one)),
            static_cast<std::int32_t>(std::floor(inverse.xx * one)),
            static_cast<std::int32_t>(std::floor(inverse.yx * one))};
  // The walk starts where it would at the row's first column, so each sample is the same.
  const int begin = std::clamp(discFrom, first, last);
  const int end = std::clamp(discTo, begin, last);
  walk.u += (begin - first) * walk.du;
  walk.v += (begin - first) * walk.dv;
  const int innerBegin = std::clamp(inner, begin, end);
  const int innerStop = std::clamp(innerEnd, innerBegin, end);
  paintRun<false>(s, row, begin, innerBegin, walk);
  paintRun<true>(s, row, innerBegin, innerStop, walk);
  paintRun<false>(s, row, innerStop, end, walk);
}

}  // namespace

bool paintTurnedPicture(cairo_t* cr, cairo_surface_t* picture, Rect part) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (!turnedAtOwnSize(m)) return false;
  cairo_surface_t* target = cairo_get_group_target(cr);
  double offsetX = 0;
  double offsetY = 0;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 || offsetX != 0 ||
      offsetY != 0) {
    return false;
  }
  const std::optional<Source> source = sourceOf(picture, part);
  if (!source || !clearEdges(*source)) return false;
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  const auto clip = clipRects(cr, width, height);
  if (!clip) return false;
  cairo_matrix_t inverse = m;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_flush(target);
  auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
  const int stride = cairo_image_surface_get_stride(target) / 4;
  // A sample takes pixels less than one pixel away on each axis (under 1.5 in all), and the
  // fixed-point walk's rounding stays well within the other half pixel.
  Disc disc{part.width / 2, part.height / 2, reachOf(picture, *source, part) + 2};
  cairo_matrix_transform_point(&m, &disc.x, &disc.y);
  for (const PixelRect& r : *clip) {
    for (int y = r.top; y < r.bottom; ++y) {
      paintRow(inverse, *source, pixels + y * stride, y, r.left, r.right, disc);
    }
  }
  cairo_surface_mark_dirty(target);
  return true;
}

}  // namespace platform::render
