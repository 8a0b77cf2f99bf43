#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/picture_header.h"
#include "platform/net/png_check.h"
#include "platform/render/internal/picture_cache.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/render/cairo_png.h"

namespace fuzzing {

namespace {

using cairo_png::pixelAt;
using platform::render::SurfacePtr;

// Each colour at most its alpha, as cairo's blending assumes.
bool premultiplied(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  return ((pixel >> 16) & 0xff) <= alpha && ((pixel >> 8) & 0xff) <= alpha &&
         (pixel & 0xff) <= alpha;
}

// The declared size, and premultiplied pixels when there is transparency.
bool holdsTheDeclaredPicture(cairo_surface_t* s, const platform::PictureHeader& header) {
  if (cairo_image_surface_get_width(s) != header.width ||
      cairo_image_surface_get_height(s) != header.height) {
    return false;
  }
  if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) return true;
  for (int y = 0; y < header.height; ++y) {
    for (int x = 0; x < header.width; ++x) {
      if (!premultiplied(pixelAt(s, x, y))) return false;
    }
  }
  return true;
}

// What the download check passes, the decoder reads; what cairo's own reader reads, the
// decoder reads to the same pixels. (It may read more: it does not refuse a picture for the
// compressed stream's checksum, which the chunks' checksums already cover.)
bool readsAsTheOtherPngReaders(const std::string& bytes, cairo_surface_t* decoded,
                               const platform::PictureHeader& header) {
  const platform::PictureSize size{static_cast<int>(header.width), static_cast<int>(header.height)};
  if (platform::net::isPngOfSize(bytes, size) && decoded == nullptr) return false;
  // cairo's reader would make room for a chunk's claimed length before finding it missing.
  if (!platform::pngChunksWhole(bytes)) return true;
  const SurfacePtr expected = cairo_png::cairosOwn(bytes);
  return !expected || (decoded != nullptr && cairo_png::samePixels(decoded, expected.get()));
}

}  // namespace

bool pictureDecodes(std::string_view input) {
  const std::string bytes(input);
  const auto header = platform::readPictureHeader(bytes);
  const SurfacePtr decoded = platform::render::decodePictureBytes(bytes);
  if (!header || !platform::acceptablePictureSize(header->width, header->height)) return !decoded;
  if (decoded && !holdsTheDeclaredPicture(decoded.get(), *header)) return false;
  return header->format != platform::PictureFormat::png ||
         readsAsTheOtherPngReaders(bytes, decoded.get(), *header);
}

}  // namespace fuzzing
