#include "platform/render/internal/jpeg_codec.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <bit>
#include <csetjmp>

#include "platform/core/picture_header.h"
#include "platform/render/internal/exif_orientation.h"

namespace platform::render {

namespace {

// cairo's 32-bit pixels as bytes in memory, so libjpeg reads and writes them in place.
constexpr J_COLOR_SPACE cairoPixelOrder =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// libjpeg reports a fatal error by calling error_exit; this one jumps back to the caller.
// The functions that set the jump point hold no C++ objects with destructors.
struct ErrorJump {
  // Must stay the first member: jumpBack casts libjpeg's pointer to the manager back to the whole
  // ErrorJump.
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

// Damage libjpeg can recover from, such as a stream cut short, is reported here and not through
// error_exit, so decoding carries on.
void silenceWarnings(j_common_ptr, int) {}

void installErrors(ErrorJump& errors) {
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jumpBack;
  errors.manager.emit_message = silenceWarnings;
}

// Decodes into `*surface` (created once the size is known); false on any error.
bool decodeInto(const unsigned char* data, unsigned long size, cairo_surface_t** surface) {
  jpeg_decompress_struct info{};
  ErrorJump errors;
  info.err = &errors.manager;
  installErrors(errors);
  // Returns 0 when set and 1 when jumpBack lands here. It has to come before
  // jpeg_create_decompress, which can itself fail; info starts zeroed, so destroying it is
  // harmless even then.
  if (setjmp(errors.back) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  // Checked as soon as the header is read, before memory for the pixels is asked for.
  if (!acceptablePictureSize(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = cairoPixelOrder;
  jpeg_start_decompress(&info);
  *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                        static_cast<int>(info.output_height));
  // Cairo reports failure through the surface's status, not a null pointer. The failed surface
  // stays in *surface for decodeJpeg to release.
  if (cairo_surface_status(*surface) != CAIRO_STATUS_SUCCESS) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  unsigned char* pixels = cairo_image_surface_get_data(*surface);
  const int stride = cairo_image_surface_get_stride(*surface);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + static_cast<std::ptrdiff_t>(info.output_scanline) * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // The rows were written behind cairo's back, so it must be told before it draws from the
  // surface.
  cairo_surface_mark_dirty(*surface);
  return true;
}

// Collects libjpeg's output in a string owned by the caller.
struct StringDestination {
  // Must stay the first member, because destinationOf casts libjpeg's pointer to it back to the
  // whole struct.
  jpeg_destination_mgr manager;
  std::string* bytes;
  unsigned char buffer[16384];
};

StringDestination& destinationOf(j_compress_ptr info) {
  return *reinterpret_cast<StringDestination*>(info->dest);
}

void startOutput(j_compress_ptr info) {
  StringDestination& d = destinationOf(info);
  d.manager.next_output_byte = d.buffer;
  d.manager.free_in_buffer = sizeof d.buffer;
}

// Called when the buffer is full. The whole buffer is appended whatever free_in_buffer says, since
// libjpeg need not have updated that count; startOutput then rewinds it.
boolean flushOutput(j_compress_ptr info) {
  StringDestination& d = destinationOf(info);
  d.bytes->append(reinterpret_cast<const char*>(d.buffer), sizeof d.buffer);
  startOutput(info);
  return TRUE;
}

// Appends the part filled since the last flush. For 20000 bytes of output, one flush appends
// 16384, and with 12768 bytes still free this adds the remaining 3616.
void finishOutput(j_compress_ptr info) {
  StringDestination& d = destinationOf(info);
  d.bytes->append(reinterpret_cast<const char*>(d.buffer),
                  sizeof d.buffer - d.manager.free_in_buffer);
}

bool encodeInto(const Canvas& canvas, int quality, StringDestination& destination) {
  jpeg_compress_struct info{};
  ErrorJump errors;
  info.err = &errors.manager;
  installErrors(errors);
  if (setjmp(errors.back) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  destination.manager.init_destination = startOutput;
  destination.manager.empty_output_buffer = flushOutput;
  destination.manager.term_destination = finishOutput;
  info.dest = &destination.manager;
  info.image_width = static_cast<JDIMENSION>(canvas.width);
  info.image_height = static_cast<JDIMENSION>(canvas.height);
  info.input_components = 4;
  // Must be set before jpeg_set_defaults, which picks the file's colour space from it. The fourth
  // component is the unused byte of each pixel.
  info.in_color_space = cairoPixelOrder;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg only reads the row; its interface is not const.
    auto* row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(
        canvas.pixels.data() +
        static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(canvas.width)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

SurfacePtr decodeJpeg(const std::string& bytes) {
  cairo_surface_t* surface = nullptr;
  const bool decoded = decodeInto(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<unsigned long>(bytes.size()), &surface);
  SurfacePtr owned(surface);
  if (!decoded) return nullptr;
  // A phone's camera stores a portrait photo sideways and says so in the Exif block.
  return upright(std::move(owned), exifOrientation(bytes));
}

std::optional<std::string> encodeJpeg(const Canvas& canvas, int quality) {
  if (canvas.width == 0 || canvas.height == 0) return std::nullopt;
  std::string bytes;
  StringDestination destination{};
  destination.bytes = &bytes;
  if (!encodeInto(canvas, std::clamp(quality, 1, 100), destination)) return std::nullopt;
  return bytes;
}

}  // namespace platform::render
