// The phone system's own panels at the top of the simulated screen: the banner of a delivered
// local notification (a click on it opens the app on its home screen) and the prompt that asks
// the user's permission for notifications (a click on one of its two buttons answers). While
// the window is minimised the console names a notification at once and its banner waits for
// the window to come back. They are part of the phone's screen, so screenshots show them.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace platform::desktop {

class SystemBanner {
 public:
  // Becomes the engine's notification presenter and its permission prompt.
  explicit SystemBanner(Engine& engine);

  void setMinimized(bool minimized) { minimized_ = minimized; }
  // Moves on to the next banner once one has been shown long enough (milliseconds of the real
  // clock); true when that changed the screen.
  bool update(std::uint64_t ticks);
  bool showing() const { return !minimized_ && (prompting_ || !banners_.empty()); }
  // A click at a pixel of the screen; true when a panel took it.
  bool click(Point pixel);
  void drawOver(render::Canvas& screen, render::Renderer& renderer, const Files& files) const;

 private:
  struct Layout {
    Rect panel;
    Rect deny;  // the prompt's buttons
    Rect allow;
  };
  Layout layout(double width) const;

  Engine& engine_;
  bool minimized_ = false;
  bool prompting_ = false;
  std::deque<LocalNotification> banners_;
  std::optional<std::uint64_t> shownSince_;
};

}  // namespace platform::desktop
