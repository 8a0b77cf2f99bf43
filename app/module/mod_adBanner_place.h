// What both kinds of advertising banner share: the strip's place on the visible screen and
// the analytics label chosen by the current scene.
#pragma once

#include <string>

#include "platform/core/geometry.h"

namespace platform {
class Engine;
}

namespace app::mod_adBanner_place {

// The strip, 640 by 100: centred at x = 320, its centre 50 units above the bottom of the
// visible screen (rounded up), one unit lower on Android.
platform::Rect bannerFrame(const platform::Engine& engine);

// "【首頁】" on the home scene, "【打卡點點名】" on the quiz scene, "【ZOLBI TV】" elsewhere.
std::string bannerLabel(const std::string& currentScene);

}  // namespace app::mod_adBanner_place
