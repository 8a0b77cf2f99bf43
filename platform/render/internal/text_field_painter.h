// The painter of the native text fields (single-line fields and text boxes), installed by the
// renderer so that every backend draws them the same way.
#pragma once

#include "platform/core/text_field.h"

namespace platform::render {

void installTextFieldPainter();

}  // namespace platform::render
