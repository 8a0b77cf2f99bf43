#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/picture_header.h"
#include "platform/net/png_check.h"
#include "platform/render/internal/picture_cache.h"
#include "tests/fuzz/fuzz_checks.h"

namespace fuzzing {

namespace {

using platform::render::SurfacePtr;

struct Reader {
  const std::string& bytes;
  std::size_t at = 0;
};

cairo_status_t readFor(void* closure, unsigned char* data, unsigned int length) {
  auto& r = *static_cast<Reader*>(closure);
  if (r.bytes.size() - r.at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r.bytes.data() + r.at, length);
  r.at += length;
  return CAIRO_STATUS_SUCCESS;
}

SurfacePtr cairosOwn(const std::string& bytes) {
  Reader reader{bytes};
  return platform::render::checked(cairo_image_surface_create_from_png_stream(readFor, &reader));
}

std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
  std::uint32_t pixel = 0;
  std::memcpy(
      &pixel,
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4,
      4);
  // RGB24 leaves the top byte unused.
  return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? pixel & 0xffffffu : pixel;
}

// Each colour at most its alpha, as cairo's blending assumes.
bool premultiplied(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  return ((pixel >> 16) & 0xff) <= alpha && ((pixel >> 8) & 0xff) <= alpha &&
         (pixel & 0xff) <= alpha;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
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
  const SurfacePtr expected = cairosOwn(bytes);
  return !expected || (decoded != nullptr && samePixels(decoded, expected.get()));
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
