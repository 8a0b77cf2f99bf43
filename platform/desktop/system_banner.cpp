/*
 * Shows the app's notifications as banners at the top of the phone screen, and the question
 * whether it may send them. The engine's callbacks fill a queue and a flag; update times the front
 * banner, drawOver paints it, and click opens it or passes on the answer. The question goes before
 * the banners in both drawing and clicks. Clicks and drawing share layout, so the areas that react
 * are those that are seen.
 */
#include "platform/desktop/system_banner.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/display.h"
#include "platform/desktop/panel_drawing.h"

namespace platform::desktop {

namespace {

constexpr std::uint64_t bannerMillis = 5000;
constexpr Color panelColor{0.97, 0.97, 0.98, 1};
// Under the prompt: the screen dims, since nothing else takes a click until it is answered.
constexpr Color dimColor{0, 0, 0, 0.35};
constexpr Color titleColor{0.08, 0.08, 0.1, 1};
constexpr Color textColor{0.25, 0.25, 0.3, 1};
constexpr Color buttonColor{0.0, 0.48, 1.0, 1};
constexpr double margin = 16;
constexpr double bannerHeight = 130;
constexpr double promptHeight = 250;

void addText(Group& layer, const std::string& content, double size, Color color, double x, double y,
             double wrap, bool bold) {
  auto label = addLabel(layer, content, size, color, x, y);
  label->wrapWidth = wrap;
  label->bold = bold;
}

}  // namespace

// Both callbacks hold this object's address, so it must not move or go away while the engine can
// still call them.
SystemBanner::SystemBanner(Engine& engine) : engine_(engine) {
  engine.notifications().setPresenter([this](const LocalNotification& notification) {
    std::printf("notification: %s: %s\n", notification.title.c_str(), notification.text.c_str());
    // Flushed so that the line appears at once even when the output goes to a pipe or a file.
    std::fflush(stdout);
    banners_.push_back(notification);
  });
  engine.notifications().permission().setPrompt([this] { prompting_ = true; });
}

// True when the screen needs drawing again. A banner first seen at 1000 leaves at the first update
// from 6000 on, and the next one's time starts with the call after that.
bool SystemBanner::update(std::uint64_t ticks) {
  if (minimized_ || banners_.empty()) return false;
  // A banner's time starts when it can first be seen.
  if (!shownSince_) {
    shownSince_ = ticks;
    return true;
  }
  if (ticks - *shownSince_ < bannerMillis) return false;
  banners_.pop_front();
  shownSince_.reset();
  return true;
}

SystemBanner::Layout SystemBanner::layout(double width) const {
  // Sizes are for a 640-pixel-wide screen and grow with it.
  const double u = width / 640.0;
  // At 640 pixels wide the prompt's panel is 608 by 250 at (16, 16); its buttons start at y 196
  // and meet at x 320. The button areas are also computed for a plain banner, where nothing uses
  // them.
  const Rect panel{margin * u, margin * u, width - 2 * margin * u,
                   (prompting_ ? promptHeight : bannerHeight) * u};
  const double buttonTop = panel.y + panel.height - 70 * u;
  const double half = panel.width / 2;
  return {panel, Rect{panel.x, buttonTop, half, 70 * u},
          Rect{panel.x + half, buttonTop, half, 70 * u}};
}

// True means the click was used up and must not become a touch in the app. A click beside a banner
// goes through to the app.
bool SystemBanner::click(Point pixel) {
  if (!showing()) return false;
  const Layout at = layout(engine_.viewport().screen.width);
  if (!at.panel.contains(pixel)) return prompting_;  // the prompt holds the screen until answered
  if (prompting_) {
    // Inside the prompt but on neither button: the click is swallowed and the question stays open.
    if (!at.deny.contains(pixel) && !at.allow.contains(pixel)) return true;
    // Cleared before answering, so a new request raised during the call would not be wiped out.
    prompting_ = false;
    engine_.notifications().permission().answer(at.allow.contains(pixel));
    return true;
  }
  // Copied because pop_front destroys the queued one. The queue and the timer are settled before
  // open runs, and the next banner gets its full time.
  const LocalNotification opened = banners_.front();
  banners_.pop_front();
  shownSince_.reset();
  engine_.notifications().open(opened);
  return true;
}

void SystemBanner::drawOver(render::Canvas& screen, render::Renderer& renderer,
                            const Files& files) const {
  if (!showing()) return;
  const Layout at = layout(static_cast<double>(screen.width));
  const double u = screen.width / 640.0;
  Group layer;
  if (prompting_) {
    addPanel(layer,
             Rect{0, 0, static_cast<double>(screen.width), static_cast<double>(screen.height)},
             dimColor, 0);
  }
  auto panel = addPanel(layer, at.panel, panelColor, 26 * u);
  panel->stroke = Color{0.75, 0.75, 0.8, 1};
  panel->strokeWidth = 2;
  const double x = at.panel.x + 28 * u;
  const double wrap = at.panel.width - 56 * u;
  if (prompting_) {
    addText(layer, "「ZOLBI DEDU」想要傳送通知給您", 28 * u, titleColor, x, at.panel.y + 26 * u,
            wrap, true);
    addText(layer, "通知可能包括提示、聲音和圖像標記。您可以在「設定」中更改。", 22 * u, textColor,
            x, at.panel.y + 76 * u, wrap, false);
    // Centres the label by hand: three full-width characters of 28 units take 84, so it starts 42
    // left of the middle. The two characters of the other button take 56, hence 28. Changing the
    // words or the size means changing these offsets.
    addText(layer, "不允許", 28 * u, buttonColor, at.deny.x + at.deny.width / 2 - 42 * u,
            at.deny.y + 18 * u, 0, false);
    addText(layer, "允許", 28 * u, buttonColor, at.allow.x + at.allow.width / 2 - 28 * u,
            at.allow.y + 18 * u, 0, true);
  } else {
    // Relies on showing() being true without a prompt only when a banner is queued; front() on an
    // empty queue is undefined.
    const LocalNotification& shown = banners_.front();
    addText(layer, "ZOLBI DEDU · 現在", 20 * u, textColor, x, at.panel.y + 18 * u, wrap, false);
    addText(layer, shown.title, 26 * u, titleColor, x, at.panel.y + 46 * u, wrap, true);
    addText(layer, shown.text, 22 * u, textColor, x, at.panel.y + 84 * u, wrap, false);
  }
  renderer.drawTree(layer, files, screen, 1);
}

}  // namespace platform::desktop
