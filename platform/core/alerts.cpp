/*
 * Keeps a queue of alerts whose front entry is the current one, and works out where that entry's
 * parts lie. A tap is tested against a layout computed afresh from the content size. Taps and
 * label presses both end in press, which removes the entry before running its callback, so the
 * next in the queue becomes current with no further call.
 */
#include "platform/core/alerts.h"

#include <algorithm>

#include "platform/core/display.h"

namespace platform {

std::uint64_t Alerts::show(std::string title, std::string message, std::vector<std::string> buttons,
                           std::function<void(int)> onButton) {
  // Without a button no press could succeed, and the alert would hold back taps until cancelled.
  if (buttons.empty()) buttons.push_back("OK");
  if (buttons.size() > 2) buttons.resize(2);
  const std::uint64_t id = nextId_++;
  queue_.push_back(
      Alert{id, std::move(title), std::move(message), std::move(buttons), std::move(onButton)});
  return id;
}

bool Alerts::press(int index) {
  if (queue_.empty()) return false;
  if (index < 1 || index > static_cast<int>(queue_.front().buttons.size())) return false;
  Alert alert = std::move(queue_.front());
  queue_.pop_front();
  // The alert is already off the queue and held locally, so the callback may show or press another
  // one.
  if (alert.onButton) alert.onButton(index);
  return true;
}

bool Alerts::pressLabel(const std::string& label) {
  if (queue_.empty()) return false;
  const auto& buttons = queue_.front().buttons;
  auto found = std::find(buttons.begin(), buttons.end(), label);
  if (found == buttons.end()) return false;
  return press(static_cast<int>(found - buttons.begin()) + 1);
}

void Alerts::cancel(std::uint64_t id) {
  // The alert may stand anywhere in the queue; an id that is no longer there removes nothing.
  std::erase_if(queue_, [&](const Alert& a) { return a.id == id; });
}

namespace {

double textHeight(const std::string& text, double size, double width, bool bold) {
  TextObject laidOut(text, size);
  laidOut.wrapWidth = width;
  laidOut.bold = bold;
  return laidOut.size().height;
}

}  // namespace

AlertLayout Alerts::layout(const Alert& alert, Size content) {
  constexpr double width = 520;
  constexpr double textWidth = width - 60;
  constexpr double margin = 20;
  // Above the title, between the texts, and around the buttons' row.
  constexpr double spacing = 30 + 10 + 20 + 70 + 20;
  const double title = std::max(50.0, textHeight(alert.title, titleSize, textWidth, true));
  // The floor of 140 keeps the upper bound below from falling under the lower one, which
  // std::clamp does not allow. With content 640 high and a title of 50, the message gets at most
  // 640 - 40 - 150 - 50 = 400.
  const double most = std::max(140.0, content.height - 2 * margin - spacing - title);
  const double message =
      std::clamp(textHeight(alert.message, messageSize, textWidth, false), 140.0, most);
  const double height = spacing + title + message;
  AlertLayout l;
  l.box = {(content.width - width) / 2, (content.height - height) / 2, width, height};
  l.title = {l.box.x + 30, l.box.y + 30, textWidth, title};
  l.message = {l.box.x + 30, l.title.y + title + 10, textWidth, message};
  const double buttonTop = l.box.y + height - 90;
  const auto count = static_cast<double>(alert.buttons.size());
  // Two buttons get (520 - 40 - 20) / 2 = 230 each, a single one 480.
  const double buttonWidth = (width - 40 - (count - 1) * 20) / count;
  for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
    l.buttons.push_back(
        {l.box.x + 20 + static_cast<double>(i) * (buttonWidth + 20), buttonTop, buttonWidth, 70});
  }
  return l;
}

bool Alerts::handleTap(Point point, Size content) {
  if (queue_.empty()) return false;
  const AlertLayout l = layout(queue_.front(), content);
  for (std::size_t i = 0; i < l.buttons.size(); ++i) {
    if (l.buttons[i].contains(point)) return press(static_cast<int>(i) + 1);
  }
  return true;  // the alert is modal: a touch elsewhere is taken and does nothing
}

}  // namespace platform
