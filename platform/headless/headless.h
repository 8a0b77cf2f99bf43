// The headless runner: the app on virtual time, with no window and no audio device. It runs a
// flow file when given one, else runs for a while; it can write the state and a screenshot.
#pragma once

#include "platform/launcher/launch.h"

namespace platform::headless {

int run(const LaunchOptions& options, const AppStart& start);

}  // namespace platform::headless
