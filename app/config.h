// The display configuration chosen before the first frame.
#pragma once

namespace platform {
class Engine;
}

namespace app::config {

constexpr double contentWidth = 640;
constexpr double tallContentHeight = 1136;  // screens taller than 1.7 times their width
constexpr double shortContentHeight = 960;
constexpr double framesPerSecond = 30;

// Applies what the app sets itself: the status bar is hidden.
void apply(platform::Engine& engine);

}  // namespace app::config
