// Cairo views of a Canvas and the atomic file write the picture writers share.
#pragma once

#include <filesystem>
#include <string>

#include "platform/render/cairo_handles.h"
#include "platform/render/canvas.h"

namespace platform::render {

// A cairo surface drawing straight into the canvas's pixels (the canvas must outlive it).
SurfacePtr surfaceOf(Canvas& canvas);
SurfacePtr surfaceOf(PixelView pixels);
// Writes the bytes to a scratch file beside `file` and renames it into place.
bool replaceFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace platform::render
