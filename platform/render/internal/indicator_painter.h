// Paints the native activity indicator: a spinner of twelve spokes on a dark rounded square in
// the middle of the content area, turning with the app clock.
#pragma once

#include <cairo.h>

#include "platform/core/timers.h"
#include "platform/core/viewport.h"

namespace platform::render {

// `cr` is in screen pixels; `now` is the app clock, which turns the spinner.
void paintActivityIndicator(cairo_t* cr, const Viewport& viewport, Millis now);

}  // namespace platform::render
