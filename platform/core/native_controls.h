// Native controls float above every scene (web views, text fields, the activity indicator):
// each paints itself into a bitmap that the renderer draws in the overlay, below the alerts,
// and takes the touches that land on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/input.h"
#include "platform/core/json.h"

namespace platform {

// Premultiplied ARGB pixels, one 32-bit word each, row after row.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

class NativeControl {
 public:
  virtual ~NativeControl() = default;

  // Where the control lies, in content units.
  Rect frame;
  bool visible = true;
  std::string id;

  // The control's look at `scale` pixels per content unit; null when it draws nothing.
  virtual const Bitmap* paint(double scale) = 0;
  // A touch inside the frame (phases as the display tree gets them). True when taken.
  virtual bool touch(const TouchEvent& event) = 0;
  // A mouse wheel or touchpad turn over the control, `dy` content units down; true when it
  // scrolled something.
  virtual bool scroll(double /*dy*/) { return false; }
  // What the state dump shows of the control.
  virtual Json describe() const = 0;
};

class NativeControls {
 public:
  void add(std::shared_ptr<NativeControl> control);
  void remove(const NativeControl& control);
  const std::vector<std::shared_ptr<NativeControl>>& all() const { return controls_; }
  std::shared_ptr<NativeControl> find(const std::string& id) const;
  // The topmost shown control under `point`.
  std::shared_ptr<NativeControl> at(Point point) const;

  // A modal panel of the app's own lies over every control: none is drawn, touched or typed
  // into meanwhile, whatever visibility its owner gives it (a banner keeps swapping its pages).
  void setCovered(bool covered) { covered_ = covered; }
  // Whether `control` is seen and can be used: visible and not covered.
  bool shows(const NativeControl& control) const { return control.visible && !covered_; }

 private:
  std::vector<std::shared_ptr<NativeControl>> controls_;
  bool covered_ = false;
};

}  // namespace platform
