// PNG and JPEG pictures decoded into cairo surfaces, for the renderer and for other drawing on
// top of it (the web view's pictures).
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/picture_header.h"
#include "platform/render/cairo_handles.h"

namespace platform::render {

// Reads a PNG or JPEG file (told apart by its first bytes, not its name).
SurfacePtr decodePicture(const std::filesystem::path& file);
// The same for a picture held in memory (the web view's pictures come over the network). The
// size the header declares is checked first: a picture beyond the limits, or of more than
// `mostPixels` pixels, is refused undecoded.
SurfacePtr decodePictureBytes(const std::string& bytes, long mostPixels = maxPicturePixels);

}  // namespace platform::render
