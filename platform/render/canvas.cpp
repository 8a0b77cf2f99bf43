/*
 * Lends pixels to cairo and saves canvases as picture files. Both writers encode the whole picture
 * in memory first, so a failed encoding leaves the disk untouched. The bytes then go to
 * replaceFile(), which fills a scratch file and renames it over the target.
 */
#include "platform/render/canvas.h"

#include <fstream>

#include "platform/render/internal/canvas_surface.h"
#include "platform/render/internal/jpeg_codec.h"

namespace platform::render {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void Canvas::resize(int w, int h) {
  // A negative size counts as 0 and gives an empty canvas, which writePng() refuses.
  width = w > 0 ? w : 0;
  height = h > 0 ? h : 0;
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

SurfacePtr surfaceOf(Canvas& canvas) {
  // ARGB32 rows need no padding, so the canvas's rows are exactly cairo's.
  return surfaceOf(canvas.view());
}

SurfacePtr surfaceOf(PixelView pixels) {
  // The surface borrows the pixels, so it must not be used after they are freed or their canvas is
  // resized.
  return checked(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels.pixels), CAIRO_FORMAT_ARGB32, pixels.width,
      pixels.height, pixels.pitch));
}

bool replaceFile(const std::filesystem::path& file, const std::string& bytes) {
  // For picture.png this is picture.png.part in the same folder, so the rename does not have to
  // cross file systems.
  std::filesystem::path scratch = file;
  scratch += ".part";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::error_code ignored;
      std::filesystem::remove(scratch, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(scratch, file, error);
  if (error) std::filesystem::remove(scratch, error);
  return !error;
}

bool writePng(const Canvas& canvas, const std::filesystem::path& file) {
  if (canvas.width == 0 || canvas.height == 0) return false;
  Canvas copy = canvas;  // cairo wants a mutable buffer even to read it
  SurfacePtr surface = surfaceOf(copy);
  if (!surface) return false;
  std::string bytes;
  if (cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes) !=
      CAIRO_STATUS_SUCCESS) {
    return false;
  }
  return replaceFile(file, bytes);
}

bool writeJpeg(const Canvas& canvas, const std::filesystem::path& file, int quality) {
  auto bytes = encodeJpeg(canvas, quality);
  return bytes && replaceFile(file, *bytes);
}

}  // namespace platform::render
