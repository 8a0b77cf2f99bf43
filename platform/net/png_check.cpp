#include "platform/net/png_check.h"

#include <png.h>

#include <vector>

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
  if (size.width <= 0 || size.height <= 0) return false;
  PngImage image;
  if (png_image_begin_read_from_memory(&image.get(), bytes.data(), bytes.size()) == 0) {
    return false;
  }
  // The size is checked before any pixel memory is taken, so a hostile header costs nothing.
  if (image.get().width != static_cast<png_uint_32>(size.width) ||
      image.get().height != static_cast<png_uint_32>(size.height)) {
    return false;
  }
  image.get().format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image.get()));
  return png_image_finish_read(&image.get(), nullptr, pixels.data(), 0, nullptr) != 0 &&
         PNG_IMAGE_FAILED(image.get()) == 0;
}

}  // namespace platform::net
