// JPEG reading and writing with libjpeg, with its errors turned into outcomes (the library's
// default handler would end the program on a broken file).
#pragma once

#include <optional>
#include <string>

#include "platform/render/cairo_handles.h"
#include "platform/render/canvas.h"

namespace platform::render {

// An RGB24 surface, or none when the data is not a JPEG picture within the size limit.
SurfacePtr decodeJpeg(const std::string& bytes);
std::optional<std::string> encodeJpeg(const Canvas& canvas, int quality);

}  // namespace platform::render
