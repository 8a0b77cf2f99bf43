// The schedule's part of the app's state dump: the Taipei clock, the game window and the
// check-in calendar as the schedule sees them now, and where the clock comes from.
#pragma once

#include "app/module/mod_schedule.h"
#include "app/module/mod_schedule_clock.h"
#include "platform/core/json.h"

namespace app::mod_schedule {

// {"now": "YYYY-MM-DD HH:MM:SS", "phoneNow", "trustedTime" (on or not), "offset" (seconds or
// null), "trusted", "gameWindow": {"state", "airing", "open"}, "checkIn": {"state",
// "daysToWait", "day", "task"}}, leaving out the fields that do not apply. "now" is the time
// the schedule goes by: the channel's clock with trusted time on.
platform::Json scheduleState(const Schedule& schedule, const ScheduleClock& clock);

}  // namespace app::mod_schedule
