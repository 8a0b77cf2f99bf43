#include "tests/net/png_bytes.h"

#include <png.h>

#include <map>
#include <utility>
#include <vector>

namespace nettest {

namespace {

std::string encodePng(int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<png_byte>(i * 7);
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string bytes(size, '\0');
  png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}

}  // namespace

std::string pngBytes(int width, int height) {
  // Compressing a sheet takes a while; each size is made once per test process.
  static std::map<std::pair<int, int>, std::string> made;
  auto [entry, fresh] = made.try_emplace({width, height});
  if (fresh) entry->second = encodePng(width, height);
  return entry->second;
}

}  // namespace nettest
