// The size a PNG or JPEG file declares in its header, read from the bytes alone, and the
// largest picture the app decodes. Pictures come from outside: every decoder asks this check
// before it takes any memory for the pixels, so a small file claiming a huge size costs nothing.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class PictureFormat { png, jpeg };

struct PictureHeader {
  PictureFormat format = PictureFormat::png;
  long width = 0;
  long height = 0;
};

constexpr long maxPictureSide = 8192;
constexpr long maxPicturePixels = 8192L * 4096L;

// The format and size the bytes declare; nothing when they are neither a PNG nor a JPEG whose
// header can be read.
std::optional<PictureHeader> readPictureHeader(std::string_view bytes);

// Whether each chunk of the PNG up to its end chunk holds the length it claims. libpng makes
// room for a claimed length before reading it, so a short file claiming a 2 GB chunk would
// cost 2 GB; such a file is broken whatever follows, and is refused before libpng sees it.
bool pngChunksWhole(std::string_view bytes);

// Whether a picture of that size may be decoded: no side beyond `maxPictureSide`, no more than
// `mostPixels` pixels in all.
inline bool acceptablePictureSize(long width, long height, long mostPixels = maxPicturePixels) {
  return width > 0 && height > 0 && width <= maxPictureSide && height <= maxPictureSide &&
         width * height <= mostPixels;
}

}  // namespace platform
