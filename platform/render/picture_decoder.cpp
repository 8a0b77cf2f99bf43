// Reads picture files: PNG through libpng, JPEG through libjpeg. Files may come from a server,
// so the size a file claims is checked before anything is allocated for it.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/picture_header.h"
#include "platform/render/internal/jpeg_codec.h"
#include "platform/render/internal/picture_cache.h"
#include "platform/render/internal/png_codec.h"

namespace platform::render {

namespace {

// No picture the app shows comes near this; a bigger file is refused unread.
constexpr std::uintmax_t largestFile = 64ull << 20;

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
  if (header->format == PictureFormat::jpeg) return decodeJpeg(bytes);
  return pngChunksWhole(bytes) ? decodePng(bytes) : nullptr;
}

}  // namespace platform::render
