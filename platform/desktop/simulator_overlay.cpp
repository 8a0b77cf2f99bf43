/*
 * Keeps the simulator's own notices as plain state and builds a fresh display tree from it on
 * every draw, so no drawn object has to be kept in step with that state. Input handling toggles
 * the help, edits the prompt and places the finger markers. A toast also has an end time, and it
 * leaves only through regular calls to update, on the same clock that toast was given. Positions
 * are device pixels.
 */
#include "platform/desktop/simulator_overlay.h"

#include <algorithm>
#include <memory>

#include "platform/core/display.h"
#include "platform/desktop/panel_drawing.h"

namespace platform::desktop {

namespace {

constexpr std::uint64_t toastMillis = 2500;
constexpr Color panelColor{0.1, 0.08, 0.06, 0.88};
constexpr Color textColor{1, 1, 1, 1};
constexpr Color keyColor{1, 0.83, 0.35, 1};
constexpr double fingerRadius = 22;

// Sizes grow with the screen so the overlay reads the same on every device shape.
double unit(const render::Canvas& screen) {
  // The shorter side sets the scale, so turning the screen leaves it unchanged: 1280 by 2560 gives
  // 2, and a size written as 24 becomes 48 pixels.
  return std::min(screen.width, screen.height) / 640.0;
}

std::shared_ptr<TextObject> text(Group& layer, const std::string& content, double size, Color color,
                                 double x, double y) {
  return addLabel(layer, content, size, color, x, y);
}

std::shared_ptr<RectShape> panel(Group& layer, double x, double y, double width, double height) {
  return addPanel(layer, Rect{x, y, width, height}, panelColor, 16);
}

void addHelp(Group& layer, const render::Canvas& screen, bool android) {
  const double u = unit(screen);
  const double gap = 10 * u;
  const double doesX = 250 * u;
  // The rows are built and measured first, because the panel needs their total height and goes
  // into the layer ahead of them.
  std::vector<std::pair<std::shared_ptr<TextObject>, std::shared_ptr<TextObject>>> rows;
  // Covers the title and the bottom padding: the rows begin 64 units down, so 6 units and the last
  // row's gap of 10 remain below them.
  double height = 70 * u;
  for (const SimulatorKey& key : simulatorKeys(android)) {
    auto keys = std::make_shared<TextObject>(key.keys, 20 * u);
    keys->bold = true;
    keys->color = keyColor;
    auto does = std::make_shared<TextObject>(key.does, 20 * u);
    does->color = textColor;
    // Must be set before size() is read, since wrapping decides the row's height; a screen 640
    // pixels wide leaves 640 - 250 - 40 = 350.
    does->wrapWidth = screen.width - doesX - 40 * u;
    height += std::max(keys->size().height, does->size().height) + gap;
    rows.emplace_back(keys, does);
  }
  // A list taller than the screen starts at the top edge, which keeps the title in view.
  double y = std::max(0.0, (screen.height - height) / 2);
  panel(layer, 16 * u, y, screen.width - 32 * u, height);
  text(layer, "Simulator keys (H or ? closes)", 26 * u, keyColor, 36 * u, y + 18 * u)->bold = true;
  y += 64 * u;
  for (auto& [keys, does] : rows) {
    for (auto& label : {keys, does}) {
      label->anchorX = label->anchorY = 0;
      label->y = y;
      layer.insert(label);
    }
    keys->x = 36 * u;
    does->x = doesX;
    y += std::max(keys->size().height, does->size().height) + gap;
  }
}

void addBottomPanel(Group& layer, const render::Canvas& screen, const std::string& content,
                    double fromBottom) {
  const double u = unit(screen);
  // This label only measures the wrapped text and is never drawn. The one added below must keep
  // the same size and wrap width, or the panel would not fit it.
  auto label = std::make_shared<TextObject>(content, 24 * u);
  label->wrapWidth = screen.width - 96 * u;
  const double height = label->size().height + 28 * u;
  // The bottom edge stays fixed at fromBottom units, so longer text makes the panel grow upwards.
  const double top = screen.height - fromBottom * u - height;
  panel(layer, 32 * u, top, screen.width - 64 * u, height);
  text(layer, content, 24 * u, textColor, 48 * u, top + 14 * u)->wrapWidth = label->wrapWidth;
}

void addFingers(Group& layer, const std::vector<Point>& fingers, const render::Canvas& screen) {
  const double radius = fingerRadius * unit(screen);
  for (const Point& finger : fingers) {
    auto mark = layer.insert(std::make_shared<RectShape>(2 * radius, 2 * radius));
    mark->x = finger.x;
    mark->y = finger.y;
    // A corner radius of half the side turns the square into a circle.
    mark->cornerRadius = radius;
    mark->fill = {1, 1, 1, 0.35};
    mark->stroke = Color{0.2, 0.45, 0.95, 0.9};
    mark->strokeWidth = 4 * unit(screen);
  }
}

}  // namespace

// Only text for the help: the bindings themselves are in SimulatorInput, so a key changed there
// has to be changed here too.
std::vector<SimulatorKey> simulatorKeys(bool android) {
  return {
      {"mouse", "one finger"},
      {"wheel, touchpad", "scrolls lists and web pages"},
      {"F", "three fingers on / off: two more held left and right of the press"},
      {"Esc, Backspace",
       android ? "the back key" : "the back key on Android only (nothing on iOS)"},
      {"+ / - (PgUp / PgDn)", "the volume keys"},
      {"S", "shakes the phone; hold it to keep shaking"},
      {"arrow keys", "tilt the phone"},
      {"N", "network on / off"},
      {"] / [", "clock 1 minute on / back; with Shift 1 hour, with Ctrl 1 day"},
      {"Alt+] / Alt+[", "the phone's own clock alone, as a child sets it"},
      {"T", "type a moment for the clock (the app's own time, named in the title)"},
      {"P, F12", "screenshot of the phone screen (PNG)"},
      {"H, ?", "this help"},
  };
}

// A new toast replaces the current one and restarts the time: given at 10000, it ends at the first
// update from 12500 on.
void SimulatorOverlay::toast(std::string text, std::uint64_t ticks) {
  toast_ = std::move(text);
  toastUntil_ = ticks + toastMillis;
}

// Returns true just once for each toast that runs out, the moment the screen needs drawing without
// it.
bool SimulatorOverlay::update(std::uint64_t ticks) {
  if (toast_.empty() || ticks < toastUntil_) return false;
  toast_.clear();
  return true;
}

bool SimulatorOverlay::showing() const {
  return help_ || prompt_ || !toast_.empty() || !fingers_.empty();
}

void SimulatorOverlay::drawOver(render::Canvas& screen, render::Renderer& renderer,
                                const Files& files) const {
  Group layer;
  addFingers(layer, fingers_, screen);
  if (help_) addHelp(layer, screen, android_);
  if (prompt_) {
    // The bar after the typed text is a caret added for drawing; it never becomes part of prompt_.
    addBottomPanel(layer, screen,
                   "Clock, YYYY-MM-DD HH:MM[:SS], Enter sets, Esc cancels:\n" + *prompt_ + "▏",
                   260);
  }
  if (!toast_.empty()) addBottomPanel(layer, screen, toast_, 140);
  renderer.drawTree(layer, files, screen, 1);
}

}  // namespace platform::desktop
