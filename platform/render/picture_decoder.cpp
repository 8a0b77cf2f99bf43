// Reads picture files: PNG through cairo, JPEG through libjpeg. Files may come from a server,
// so the size a file claims is checked before anything is allocated for it.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/picture_header.h"
#include "platform/render/internal/jpeg_codec.h"
#include "platform/render/internal/picture_cache.h"

namespace platform::render {

namespace {

// No picture the app shows comes near this; a bigger file is refused unread.
constexpr std::uintmax_t largestFile = 64ull << 20;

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

SurfacePtr decodePng(const std::string& bytes) {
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

SurfacePtr decodePictureBytes(const std::string& bytes, long mostPixels) {
  const std::optional<PictureHeader> header = readPictureHeader(bytes);
  if (!header || !acceptablePictureSize(header->width, header->height, mostPixels)) {
    return nullptr;
  }
  return header->format == PictureFormat::png ? decodePng(bytes) : decodeJpeg(bytes);
}

}  // namespace platform::render
