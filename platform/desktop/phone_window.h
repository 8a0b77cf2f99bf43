// The simulator's window: the phone body with the device screen inside it,
// scaled as a whole to fit the monitor (or by a chosen factor, never past the
// monitor's usable area). The window can be resized with the mouse; the phone
// keeps its shape, centred in it. It shows frames and maps window points back
// to the device screen's pixels. It draws into the window's own pixels (SDL's
// window surface, shared memory with the X server) and hands over only what
// changed: at scale 1 the rows of the screen that differ from the frame before,
// so a wheel turning in the middle of an otherwise still screen costs its own
// rows, not the whole window, each frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/files.h"
#include "platform/desktop/phone_body.h"
#include "platform/render/renderer.h"

struct SDL_Window;
struct SDL_Rect;

namespace platform::desktop {

class PhoneWindow {
 public:
  // Opens the window; null (with the reason printed) when there is no display
  // to open it on. `scale` 0 fits the window into the monitor's usable area; a
  // larger one is cut down to it.
  static std::unique_ptr<PhoneWindow> open(Size screenPixels, double scale,
                                           render::Renderer& renderer, const Files& files);
  ~PhoneWindow();
  PhoneWindow(const PhoneWindow&) = delete;
  PhoneWindow& operator=(const PhoneWindow&) = delete;

  // Shows a frame of the device screen in the phone. The frame is taken over, and `screen` is
  // left holding an earlier one, to be drawn over whole.
  void present(render::Canvas& screen);
  // Shows the last frame again (the window was uncovered).
  void refresh();
  void setTitle(const std::string& title);
  // The window took a new size (the user dragged its edge): the phone is scaled
  // to fit it.
  void resized();

  // A window point in device screen pixels (outside the screen too: a drag may
  // leave it).
  Point toScreen(int windowX, int windowY) const;
  bool onScreen(int windowX, int windowY) const;
  // A point of the device screen (pixels) in window points.
  Point toWindow(Point screen) const;
  std::uint32_t windowId() const;

 private:
  PhoneWindow(SDL_Window* window, PhoneGeometry phone, double scale, render::Renderer& drawer,
              const Files& files);
  void makeBody();
  // Where the screen lies in the window, in window pixels.
  SDL_Rect screenPlace() const;
  // Puts rows `first` to `last` (exclusive) of the shown frame into the
  // window's pixels.
  bool showRows(int first, int last);

  render::Renderer& drawer_;
  const Files& files_;

  SDL_Window* window_;
  render::Canvas body_;        // the phone's body at the window's scale
  render::Canvas shown_;       // the frame on the screen
  bool screenFilled_ = false;  // the screen shows a frame (until then: black)
  PhoneGeometry phone_;
  double scale_;
  Point origin_;  // the phone's top-left corner in the window, in window pixels
  std::string title_;
};

}  // namespace platform::desktop
