/*
 * Accepts downloaded bytes as a PNG of a known size by running the cheap tests first and the full
 * decode last. Memory for the pixels is taken after the size has matched, so the caller's size
 * bounds it and not the sender's. The libpng state lives in a small guard, so the early returns
 * free it too.
 */
#include "platform/net/png_check.h"

#include <png.h>

#include <vector>

#include "platform/core/picture_header.h"

namespace platform::net {

namespace {

// Frees libpng's reading state whatever way the check ends.
class PngImage {
 public:
  PngImage() { image_.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image_); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  png_image& get() { return image_; }

 private:
  png_image image_{};
};

}  // namespace

bool isPngOfSize(std::string_view bytes, PictureSize size) {
  // The size is checked from the header before libpng reads anything.
  const std::optional<PictureHeader> header = readPictureHeader(bytes);
  if (!header || header->format != PictureFormat::png || header->width != size.width ||
      header->height != size.height || !acceptablePictureSize(size.width, size.height) ||
      !pngChunksWhole(bytes)) {
    return false;
  }
  PngImage image;
  if (png_image_begin_read_from_memory(&image.get(), bytes.data(), bytes.size()) == 0) {
    return false;
  }
  if (image.get().width != static_cast<png_uint_32>(size.width) ||
      image.get().height != static_cast<png_uint_32>(size.height)) {
    return false;
  }
  image.get().format = PNG_FORMAT_RGBA;
  // Four bytes a pixel, so 100 by 50 takes 20000. The pixels are thrown away: decoding them is
  // what shows up damaged or cut-off data.
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image.get()));
  return png_image_finish_read(&image.get(), nullptr, pixels.data(), 0, nullptr) != 0 &&
         PNG_IMAGE_FAILED(image.get()) == 0;
}

}  // namespace platform::net
