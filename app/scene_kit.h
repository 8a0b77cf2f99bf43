// Small builders shared by the scenes: full-screen backgrounds and labels in the app's style.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "platform/core/display.h"
#include "platform/core/scroll_view.h"

namespace app {

// The size of the app's backgrounds, `background_width` × `background_height`; 640 or 1138
// where a built-in value is not a positive number.
platform::Size backgroundSize(App& app);

// Inserts into `parent` a background picture of `background_width` × `background_height`,
// centred on the content. Where the screen is wider than the picture (the 4:3 shape), mirrored
// copies continue it to the screen's edges, so the phone shows no black bars. Returns the
// centred picture.
std::shared_ptr<platform::ImageObject> addFullScreenBackground(platform::Group& parent, App& app,
                                                               const std::string& path);

// A white rectangle over the whole visible screen.
std::shared_ptr<platform::RectShape> whiteBackground(App& app);

// The height of the title banner across the top of the screens.
inline constexpr double titleBarHeight = 88;
// A white strip behind the title banner, across the top of the visible screen.
std::shared_ptr<platform::RectShape> whiteTitleBar(App& app);
// The place of a web view under the title banner: the full width, down to the bottom.
platform::Rect belowTitleBar(App& app);

// A vertical scroll view across the content's width, from `top` down to the bottom of the
// content, inserted into `parent`; `id` names it for the tests and flows ("" for none).
std::shared_ptr<platform::ScrollView> addScrollView(platform::Group& parent, App& app, double top,
                                                    const std::string& id = "");

// An image sheet of the app's resources, cut into the frames the asset catalog gives.
std::shared_ptr<const platform::ImageSheet> sheetFor(const std::string& path);

// A caption in white on a rounded dark pill, centred at (x, y), readable on any background.
std::shared_ptr<platform::Group> captionPill(const std::string& text, double x, double y);

// The title bar of the rules page and the operator screens: a transparent strip 88 units high
// across the top, the title (size 40, zbc_darkbrown) and, on iOS and in the simulator, a close
// button at its left end that plays the click sound and calls `onClose`; a separator line
// under the bar.
struct TitleBar {
  std::shared_ptr<platform::Group> group;  // id "bannerGroup"
  std::shared_ptr<platform::RectShape> strip;
  std::shared_ptr<platform::TextObject> title;
};
TitleBar closeTitleBar(App& app, const std::string& title, std::function<void()> onClose);

// The 2-unit line under the 88-unit title banner, across the visible screen.
std::shared_ptr<platform::RectShape> titleDivider(App& app);

// Opens the rules page with `title` and `text`; its back leads to `backScene`.
void openRulesPage(App& app, const std::string& backScene, const std::string& title,
                   const std::string& text);

// A label in the system font, centred at (x, y).
std::shared_ptr<platform::TextObject> label(const std::string& text, double size, double x,
                                            double y, platform::Color color);

}  // namespace app
