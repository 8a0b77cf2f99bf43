// What the app hands the launcher and the test driver: its start-up, its own flow steps and
// the clock it runs on.
#pragma once

#include "platform/launcher/launch.h"

namespace app {

platform::AppEntry entry();

}  // namespace app
