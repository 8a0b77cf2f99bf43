/*
 * Encodes patterned pixels with libpng into PNG files held in memory. One entry point keeps the
 * encoded files by size; the other encodes a 64 by 16 picture and rewrites its header to claim
 * another size.
 */
#include "tests/net/png_bytes.h"

#include <png.h>

#include <cstdint>
#include <map>
#include <string_view>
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
  // Without a buffer the first call just reports the size needed; the second writes, and `size`
  // then holds the bytes used.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::string bytes(size, '\0');
  png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  // Highest byte first: 30000 is 0x7530 and is stored as 00 00 75 30.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

}  // namespace

std::string pngDeclaring(int width, int height) {
  std::string png = encodePng(64, 16);
  // IHDR: length at 8, type at 12, width and height at 16 and 20, its checksum at 29.
  putBigEndian(png, 16, static_cast<std::uint32_t>(width));
  putBigEndian(png, 20, static_cast<std::uint32_t>(height));
  // The checksum covers 4 type bytes and 13 data bytes, offsets 12 to 28, so it is computed after
  // both sizes are in place.
  putBigEndian(png, 29, crc32(std::string_view(png).substr(12, 17)));
  return png;
}

std::string pngBytes(int width, int height) {
  // Compressing a sheet takes a while; each size is made once per test process.
  static std::map<std::pair<int, int>, std::string> made;
  auto [entry, fresh] = made.try_emplace({width, height});
  if (fresh) entry->second = encodePng(width, height);
  return entry->second;
}

}  // namespace nettest
