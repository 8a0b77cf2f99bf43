// The schedule counts on the platform's civil calendar: whole seconds from 1970-01-01 00:00:00
// of the Taipei wall clock, with checked arithmetic and no time-zone database.
#pragma once

#include "platform/core/civil_calendar.h"

namespace app::mod_schedule {

using platform::ceilDiv;
using platform::Checked;
using platform::checkedAdd;
using platform::checkedMultiply;
using platform::CivilFields;
using platform::civilFieldsOf;
using platform::earliestWallSeconds;
using platform::floorDiv;
using platform::floorMod;
using platform::latestWallSeconds;
using platform::secondsPerDay;
using platform::startOfDay;
using platform::WallSeconds;
using platform::wallSecondsOf;
using platform::weekdayOf;

}  // namespace app::mod_schedule
