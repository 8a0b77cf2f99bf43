// Paints the native controls (web views, text fields, picker wheels) above the stage
// and below the alerts: each control's own bitmap, placed on its frame.
#pragma once

#include <cairo.h>

#include "platform/core/native_controls.h"
#include "platform/core/viewport.h"

namespace platform::render {

// `cr` is in screen pixels.
void paintControls(cairo_t* cr, const NativeControls& controls, const Viewport& viewport);

}  // namespace platform::render
