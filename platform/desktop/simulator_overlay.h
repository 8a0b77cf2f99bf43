// What the simulator itself shows over the phone screen: the help with every key, a short
// notice (toast) of what it did on the app's behalf, the prompt to type a moment for the clock,
// and markers where the extra fingers are. Screenshots never include it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/geometry.h"
#include "platform/render/renderer.h"

namespace platform::desktop {

struct SimulatorKey {
  std::string keys;
  std::string does;
};

// The simulator's keys as the help lists them, for the phone system it behaves as.
std::vector<SimulatorKey> simulatorKeys(bool android);

class SimulatorOverlay {
 public:
  explicit SimulatorOverlay(bool android) : android_(android) {}

  // Shows `text` for a few seconds from `ticks` (milliseconds of the real clock).
  void toast(std::string text, std::uint64_t ticks);
  void toggleHelp() { help_ = !help_; }
  bool helpShown() const { return help_; }

  // The clock prompt: typed text while it is open.
  void openPrompt() { prompt_ = std::string(); }
  void closePrompt() { prompt_.reset(); }
  bool prompting() const { return prompt_.has_value(); }
  std::string& promptText() { return *prompt_; }

  // The extra fingers, in device pixels; none while they are off.
  void setFingers(std::vector<Point> fingers) { fingers_ = std::move(fingers); }

  // Ends a toast whose time is up; true when that changed what the overlay shows.
  bool update(std::uint64_t ticks);
  bool showing() const;
  // Draws the overlay over a frame of the device screen.
  void drawOver(render::Canvas& screen, render::Renderer& renderer, const Files& files) const;

 private:
  bool android_;
  bool help_ = false;
  std::optional<std::string> prompt_;
  std::string toast_;
  std::uint64_t toastUntil_ = 0;
  std::vector<Point> fingers_;
};

}  // namespace platform::desktop
