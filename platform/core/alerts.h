// Native alerts: a title, a message and one or two buttons, drawn above every scene and
// shown one at a time. The callback gets the 1-based index of the pressed button.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

namespace platform {

struct Alert {
  std::uint64_t id = 0;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::function<void(int)> onButton;
};

// Where an alert's parts lie on the content area; the renderer and the touch handling
// both use it, so what is drawn is what is pressed.
struct AlertLayout {
  Rect box;
  Rect title;
  Rect message;
  std::vector<Rect> buttons;
};

class Alerts {
 public:
  // The texts' sizes in content units.
  static constexpr double titleSize = 34;
  static constexpr double messageSize = 28;
  static constexpr double buttonSize = 30;

  std::uint64_t show(std::string title, std::string message, std::vector<std::string> buttons,
                     std::function<void(int)> onButton = {});
  const Alert* current() const { return queue_.empty() ? nullptr : &queue_.front(); }
  const std::deque<Alert>& all() const { return queue_; }
  // Closes the current alert as if its button `index` (1-based) was pressed.
  bool press(int index);
  // Presses the button with this label on the current alert; false when there is none.
  bool pressLabel(const std::string& label);
  // Closes an alert without calling back (its scene has gone).
  void cancel(std::uint64_t id);

  // The box grows with a title or message longer than its usual room, so that both are shown
  // whole, up to the content's height less a margin (then the message is cut, the buttons
  // stay on the screen).
  static AlertLayout layout(const Alert& alert, Size content);
  // Touch handling for the overlay: a press inside a button's rectangle presses it.
  bool handleTap(Point point, Size content);

 private:
  std::deque<Alert> queue_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
