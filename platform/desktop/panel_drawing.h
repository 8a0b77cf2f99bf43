// Drawing the simulator's own panels over a frame of the device screen (its overlay, the
// system's banners): rounded panels and labels in device pixels, top-left anchored.
#pragma once

#include <memory>
#include <string>

#include "platform/core/display.h"

namespace platform::desktop {

inline std::shared_ptr<TextObject> addLabel(Group& layer, const std::string& content, double size,
                                            Color color, double x, double y) {
  auto label = layer.insert(std::make_shared<TextObject>(content, size));
  label->color = color;
  label->anchorX = 0;
  label->anchorY = 0;
  label->x = x;
  label->y = y;
  return label;
}

inline std::shared_ptr<RectShape> addPanel(Group& layer, const Rect& rect, Color fill,
                                           double cornerRadius) {
  auto box = layer.insert(std::make_shared<RectShape>(rect.width, rect.height));
  box->anchorX = box->anchorY = 0;
  box->x = rect.x;
  box->y = rect.y;
  box->fill = fill;
  box->cornerRadius = cornerRadius;
  return box;
}

}  // namespace platform::desktop
