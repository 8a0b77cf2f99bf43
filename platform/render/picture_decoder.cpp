// Reads picture files: PNG through cairo, JPEG through libjpeg. Files may come from a server,
// so the size a file claims is checked before anything is allocated for it.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/internal/jpeg_codec.h"
#include "platform/render/internal/picture_cache.h"
#include "platform/render/internal/picture_limits.h"

namespace platform::render {

namespace {

// No picture the app shows comes near this; a bigger file is refused unread.
constexpr std::uintmax_t largestFile = 64ull << 20;

const std::string pngSignature = "\x89PNG\r\n\x1a\n";

struct PngReader {
  const std::string& bytes;
  std::size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto& reader = *static_cast<PngReader*>(closure);
  if (reader.bytes.size() - reader.at < length) return CAIRO_STATUS_READ_ERROR;
  reader.bytes.copy(reinterpret_cast<char*>(data), length, reader.at);
  reader.at += length;
  return CAIRO_STATUS_SUCCESS;
}

long bigEndian32(const std::string& bytes, std::size_t at) {
  long value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
  return value;
}

SurfacePtr decodePng(const std::string& bytes) {
  // The first chunk is IHDR: its width and height follow the signature and chunk header.
  if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return nullptr;
  if (!acceptablePictureSize(bigEndian32(bytes, 16), bigEndian32(bytes, 20))) return nullptr;
  PngReader reader{bytes};
  return checked(cairo_image_surface_create_from_png_stream(readPng, &reader));
}

}  // namespace

SurfacePtr decodePicture(const std::filesystem::path& file) {
  std::error_code error;
  const auto bytesOnDisk = std::filesystem::file_size(file, error);
  if (error || bytesOnDisk > largestFile) return nullptr;
  std::ifstream in(file, std::ios::binary);
  return decodePictureBytes({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

SurfacePtr decodePictureBytes(const std::string& bytes) {
  if (bytes.compare(0, pngSignature.size(), pngSignature) == 0) return decodePng(bytes);
  if (bytes.size() > 3 && bytes.compare(0, 3, "\xff\xd8\xff") == 0) return decodeJpeg(bytes);
  return nullptr;
}

}  // namespace platform::render
