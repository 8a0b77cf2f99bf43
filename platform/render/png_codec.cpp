#include "platform/render/internal/png_codec.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::render {

namespace {

struct MemoryReader {
  const std::string& bytes;
  std::size_t at = 0;
};

void readBytes(png_structp png, png_bytep data, png_size_t length) {
  auto& reader = *static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (reader.bytes.size() - reader.at < length) png_error(png, "the picture is cut short");
  std::memcpy(data, reader.bytes.data() + reader.at, length);
  reader.at += length;
}

// A broken picture is an outcome, not a message: libpng's errors jump back without printing.
[[noreturn]] void jumpBack(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng makes room for whatever length a chunk claims before reading it (a 100-byte file
// can ask for 2 GB). Its rows and tables stay far below this, so a larger block is refused
// and the chunk is skipped or the picture refused; the pixels themselves are cairo's.
constexpr png_alloc_size_t largestBlock = 8 << 20;

png_voidp cappedAllocation(png_structp, png_alloc_size_t size) {
  return size > largestBlock ? nullptr : std::malloc(size);
}

void release(png_structp, png_voidp block) {
  std::free(block);
}

// What a read needs across libpng's error jump: made before the jump point, so nothing of the
// jumping frame is skipped. Frees libpng's state however the read ends.
struct Reading {
  explicit Reading(const std::string& bytes) : reader{bytes} {
    png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning, nullptr,
                                   cappedAllocation, release);
    info = png != nullptr ? png_create_info_struct(png) : nullptr;
  }
  ~Reading() { png_destroy_read_struct(&png, &info, nullptr); }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  MemoryReader reader;
  png_structp png = nullptr;
  png_infop info = nullptr;
  SurfacePtr surface;
  std::vector<png_bytep> rows;
};

// Asks libpng for 8-bit RGB or RGBA rows in cairo's byte order, as cairo's own reader does:
// palettes, grey and transparency keys expanded, 16 bits cut to 8, interlacing undone.
void askForCairoPixels(png_structp png, png_infop info) {
  const int type = png_get_color_type(png, info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  // cairo's 32-bit pixels as bytes in memory: B G R A on a little-endian machine, A R G B else.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  } else {
    png_set_swap_alpha(png);
    png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
  }
  png_read_update_info(png, info);
}

// cairo's rounding of a colour times its alpha.
std::uint8_t premultiplied(unsigned colour, unsigned alpha) {
  const unsigned product = colour * alpha + 0x80;
  return static_cast<std::uint8_t>(((product >> 8) + product) >> 8);
}

void premultiply(cairo_surface_t* surface) {
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      const unsigned alpha = pixel >> 24;
      if (alpha == 0xff) continue;
      row[x] = alpha << 24 | premultiplied((pixel >> 16) & 0xff, alpha) << 16 |
               premultiplied((pixel >> 8) & 0xff, alpha) << 8 | premultiplied(pixel & 0xff, alpha);
    }
  }
}

// Decodes into `r.surface`; false on any error. The frame holds no object with a destructor.
bool decodeInto(Reading& r) {
  if (r.info == nullptr) return false;
  if (setjmp(png_jmpbuf(r.png)) != 0) return false;
  png_set_read_fn(r.png, &r.reader, readBytes);
  // Every chunk's CRC is still checked; the compressed stream's own checksum adds nothing to
  // that and costs a pass over every decoded byte.
  png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(r.png, r.info);
  askForCairoPixels(r.png, r.info);
  const bool alpha = (png_get_color_type(r.png, r.info) & PNG_COLOR_MASK_ALPHA) != 0;
  const int width = static_cast<int>(png_get_image_width(r.png, r.info));
  const int height = static_cast<int>(png_get_image_height(r.png, r.info));
  r.surface = checked(
      cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
  if (!r.surface || png_get_rowbytes(r.png, r.info) != static_cast<std::size_t>(width) * 4) {
    return false;
  }
  unsigned char* data = cairo_image_surface_get_data(r.surface.get());
  const int stride = cairo_image_surface_get_stride(r.surface.get());
  r.rows.resize(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) r.rows[y] = data + static_cast<std::ptrdiff_t>(y) * stride;
  // The chunks after the pixels are not read: a picture whose pixels are whole is shown, as
  // the download check (which stops there too) passes it.
  png_read_image(r.png, r.rows.data());
  if (alpha) premultiply(r.surface.get());
  cairo_surface_mark_dirty(r.surface.get());
  return true;
}

}  // namespace

SurfacePtr decodePng(const std::string& bytes) {
  Reading reading(bytes);
  if (!decodeInto(reading)) return nullptr;
  return std::move(reading.surface);
}

}  // namespace platform::render
