// Paints the current native alert above everything, phone style: the screen dimmed, a white
// rounded box with the bold title, the wrapped message and the buttons, each in the place
// Alerts::layout gives, so what is drawn is what a touch presses.
#pragma once

#include <cairo.h>

#include "platform/core/alerts.h"
#include "platform/core/viewport.h"

namespace platform::render {

inline constexpr Color alertButtonColor{0.0, 0.478, 1.0, 1};
inline constexpr Color alertDimColor{0, 0, 0, 0.4};

// `cr` is in screen pixels; the alert is placed on the content area by `viewport`.
void paintAlert(cairo_t* cr, const Alert& alert, const Viewport& viewport);

}  // namespace platform::render
