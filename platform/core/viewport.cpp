/*
 * Picks a content height from the screen's proportions, then takes the smaller of the two axis
 * scales so that all content fits. 750 x 1334 gives height 1136, scale 1.171875 and offsets 0 and
 * 1.375.
 */
#include "platform/core/viewport.h"

#include <algorithm>

namespace platform {

Viewport Viewport::fit(Size screenPixels) {
  Viewport v;
  v.screen = screenPixels;
  const double ratio = screenPixels.width > 0 ? screenPixels.height / screenPixels.width : 0;
  v.content = {640, ratio > 1.7 ? 1136.0 : 960.0};
  v.scale = std::min(screenPixels.width / v.content.width, screenPixels.height / v.content.height);
  v.offset = {(screenPixels.width - v.content.width * v.scale) / 2,
              (screenPixels.height - v.content.height * v.scale) / 2};
  return v;
}

}  // namespace platform
