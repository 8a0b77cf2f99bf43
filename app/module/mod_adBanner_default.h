// The picture banner: the built-in picture assets/banner_ad.jpg in the advertising strip,
// leading to the channel's web site. The check-in task screens show it beneath the web banner.
#pragma once

#include <memory>

#include "platform/core/display.h"

namespace app {
class App;
}

namespace app::mod_adBanner_default {

// A new group holding the picture (id "defaultAdBanner") at the strip's place; the caller
// puts it into its scene. A tap opens `banner_ad_open_url` in the system browser, or without
// a connection shows the "網路無連線" alert.
std::shared_ptr<platform::Group> newAdBanner(App& app);

}  // namespace app::mod_adBanner_default
