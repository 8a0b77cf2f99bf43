// The pango context text is laid out with, for the renderer and for other drawing on top of
// it (the web view's pages): one set of metrics everywhere.
#pragma once

#include "platform/render/cairo_handles.h"

namespace platform::render {

// A pango context for the app's text: unhinted metrics, so a layout's size in content units
// is the same at every scale. The web view lays its pages out with one too.
PangoContextPtr makeTextContext();
// The same on a given font map.
PangoContextPtr contextOn(PangoFontMap* map);

}  // namespace platform::render
