// The desktop simulator: the app in a phone-shaped SDL window on real time, with the mouse as
// a finger, keys for the phone's buttons and SDL_mixer for sound.
#pragma once

#include "platform/launcher/launch.h"

namespace platform::desktop {

// Runs the app until the window closes or the app quits; the process's exit status.
int run(const LaunchOptions& options, const AppEntry& app);

}  // namespace platform::desktop
