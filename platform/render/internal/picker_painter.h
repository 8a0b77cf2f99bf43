// The picker wheel's look on the desktop and headless builds, drawn with cairo and pango.
#pragma once

namespace platform::render {

// Makes every PickerWheel paint itself with the renderer's drawing code.
void installPickerPainter();

}  // namespace platform::render
