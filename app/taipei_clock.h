// The channel's clock: Taipei wall-clock time, UTC + 8 hours all year round. The schedule
// counts on it, the app hands it to the engine for what testers type and read, and the
// content server stand-in speaks it too.
#pragma once

#include "platform/core/civil_time.h"

namespace app {

inline constexpr platform::WallZone taipei{.name = "Taipei", .offsetSeconds = 8 * 3600};

}  // namespace app
