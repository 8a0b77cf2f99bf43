// The headless runner: the app on virtual time, with no window and no audio device. It runs a
// flow file when given one, else runs for a while; it can write the state and a screenshot.
#pragma once

#include "platform/launcher/launch.h"

namespace platform::headless {

// Whether the flow of the options (if any) reads as steps; when not, the line and why have been
// printed. Run before anything starts or is written.
bool flowReads(const LaunchOptions& options, const AppEntry& app);
int run(const LaunchOptions& options, const AppEntry& app);

}  // namespace platform::headless
