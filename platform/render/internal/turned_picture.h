// Pictures drawn turned at their own size (a wheel the player spins). Through cairo, each frame
// of a turned picture filters every pixel of its turned bounding box with pixman's general
// bilinear path, through a copy of the sheet's part and a polygon clip: about 2 ms a frame for a
// 500 × 500 wheel. A picture whose outer two rings of pixels are transparent needs neither the
// clip nor the padding at its edges, and most of its pixels lie between four equal neighbours,
// so it is drawn here straight from the sheet: the same bilinear weights as pixman's (seven bits),
// the equal neighbours copied, the transparent ones skipped.
#pragma once

#include "platform/core/geometry.h"
#include "platform/render/cairo_handles.h"

namespace platform::render {

// Draws `part` of `picture` over the box (0, 0, part size) of the context's user space, opaque
// (alpha 1), when the box is turned at one device pixel per picture pixel, the part's outer two
// rings are transparent, the context draws straight into an ARGB32 image and its clip is made of
// whole-pixel rectangles. False, drawing nothing, otherwise: cairo draws it.
bool paintTurnedPicture(cairo_t* cr, cairo_surface_t* picture, Rect part);

}  // namespace platform::render
