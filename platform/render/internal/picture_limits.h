// The largest picture the renderer decodes: a hostile file may claim any size, and a photo
// of a phone camera stays well inside this.
#pragma once

namespace platform::render {

constexpr long maxPictureSide = 8192;
constexpr long maxPicturePixels = 8192L * 4096L;

inline bool acceptablePictureSize(long width, long height) {
  return width > 0 && height > 0 && width <= maxPictureSide && height <= maxPictureSide &&
         width * height <= maxPicturePixels;
}

}  // namespace platform::render
