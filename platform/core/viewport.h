// The content area fitted into a screen: 640 wide, 1136 high on screens taller than 1.7 times
// their width and 960 high otherwise, scaled uniformly and centred (letterbox).
#pragma once

#include "platform/core/geometry.h"

namespace platform {

struct Viewport {
  Size screen;   // pixels
  Size content;  // content units
  double scale = 1;
  Point offset;  // pixels from the screen's corner to the content area's corner

  static Viewport fit(Size screenPixels);

  Point toContent(Point pixel) const {
    return {(pixel.x - offset.x) / scale, (pixel.y - offset.y) / scale};
  }
  // The visible screen in content units (it includes the letterbox margins).
  Rect visibleContent() const {
    return {-offset.x / scale, -offset.y / scale, screen.width / scale, screen.height / scale};
  }
};

}  // namespace platform
