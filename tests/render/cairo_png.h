// cairo's own PNG reader, the measure the app's PNG reader is held to, and the comparison of
// two decoded pictures, for the reader's tests and its fuzz target.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/render/cairo_handles.h"

namespace cairo_png {

struct Reader {
  const std::string& bytes;
  std::size_t at = 0;
};

inline cairo_status_t readFor(void* closure, unsigned char* data, unsigned int length) {
  auto& r = *static_cast<Reader*>(closure);
  if (r.bytes.size() - r.at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r.bytes.data() + r.at, length);
  r.at += length;
  return CAIRO_STATUS_SUCCESS;
}

inline platform::render::SurfacePtr cairosOwn(const std::string& bytes) {
  Reader reader{bytes};
  return platform::render::checked(cairo_image_surface_create_from_png_stream(readFor, &reader));
}

// A pixel as 0xAARRGGBB; RGB24 leaves the top byte unused, so it reads 0 there.
inline std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
  std::uint32_t pixel = 0;
  std::memcpy(
      &pixel,
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4,
      4);
  return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? pixel & 0xffffffu : pixel;
}

inline bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
  if (cairo_image_surface_get_format(a) != cairo_image_surface_get_format(b) ||
      cairo_image_surface_get_width(a) != cairo_image_surface_get_width(b) ||
      cairo_image_surface_get_height(a) != cairo_image_surface_get_height(b)) {
    return false;
  }
  for (int y = 0; y < cairo_image_surface_get_height(a); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
      if (pixelAt(a, x, y) != pixelAt(b, x, y)) return false;
    }
  }
  return true;
}

}  // namespace cairo_png
