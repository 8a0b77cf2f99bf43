// The title banner across the top 88 units of most screens: the title and, on iOS and in the
// simulator, a back button that acts by the back rule.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/button.h"
#include "platform/core/display.h"

namespace platform {
class Engine;
}

namespace app {
class App;
}

namespace app::mod_banner {

// On iOS and in the simulator the screens carry a back button of their own.
bool hasBackButton(const platform::Engine& engine);

// A button of the screen's own for the banner's right end (`createbanner`'s extra).
std::shared_ptr<platform::Button> rightButton(App& app, std::string id, const std::string& sheet,
                                              std::function<void()> onRelease);

// Shows `text` as the banner's title (id "banner_title"). A title too long to be read whole
// between the buttons at the banner's ends is shown smaller, and wrapped where it is longer still.
void setTitle(platform::TextObject& title, const std::string& text);

// Builds the banner group; `extra` (a button of the screen's own) is put on top last.
std::shared_ptr<platform::Group> createbanner(App& app, const std::string& title,
                                              platform::DisplayPtr extra = nullptr);

}  // namespace app::mod_banner
