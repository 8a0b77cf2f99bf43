// PNG reading with libpng straight into a cairo surface, with its errors turned into outcomes.
#pragma once

#include <string>

#include "platform/render/cairo_handles.h"

namespace platform::render {

// An RGB24 surface for a picture without transparency, an ARGB32 one (premultiplied, as cairo
// wants it) for one with; none when the bytes are not a whole PNG picture. Every colour type,
// depth and interlacing is read as cairo's own reader reads it, to the same pixels.
SurfacePtr decodePng(const std::string& bytes);

}  // namespace platform::render
