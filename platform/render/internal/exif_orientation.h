// The orientation a camera writes into a JPEG's Exif block (a portrait photo is often stored
// sideways with a tag that says how to turn it), and the turn that shows the picture upright.
#pragma once

#include <string_view>

#include "platform/render/cairo_handles.h"

namespace platform::render {

// The Exif orientation, 1 (upright) to 8; 1 when the JPEG has none or it cannot be read.
int exifOrientation(std::string_view jpeg);

// `picture` turned and mirrored as `orientation` asks; itself for 1 or an unknown value.
SurfacePtr upright(SurfacePtr picture, int orientation);

}  // namespace platform::render
