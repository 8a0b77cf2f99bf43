/*
 * Keeps the controls in the order they were added, the last one on top.
 */
#include "platform/core/native_controls.h"

#include <algorithm>

namespace platform {

void NativeControls::add(std::shared_ptr<NativeControl> control) {
  if (control) controls_.push_back(std::move(control));
}

void NativeControls::remove(const NativeControl& control) {
  std::erase_if(controls_, [&](const auto& c) { return c.get() == &control; });
}

// The first control added wins when several share an id.
std::shared_ptr<NativeControl> NativeControls::find(const std::string& id) const {
  for (const auto& c : controls_) {
    if (c->id == id) return c;
  }
  return nullptr;
}

// Searches from the last added backwards; a control that is not shown lets the point through to
// those below.
std::shared_ptr<NativeControl> NativeControls::at(Point point) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if (shows(**it) && (*it)->frame.contains(point)) return *it;
  }
  return nullptr;
}

}  // namespace platform
