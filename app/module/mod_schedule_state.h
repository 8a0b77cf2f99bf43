// The schedule's part of the app's state dump: the Taipei clock, the game window and the
// check-in calendar as the schedule sees them now.
#pragma once

#include "app/module/mod_schedule.h"
#include "platform/core/json.h"

namespace app::mod_schedule {

// {"now": "YYYY-MM-DD HH:MM:SS", "gameWindow": {"state", "airing", "open"}, "checkIn":
// {"state", "daysToWait", "day", "task"}}, leaving out the fields that do not apply.
platform::Json scheduleState(const Schedule& schedule);

}  // namespace app::mod_schedule
