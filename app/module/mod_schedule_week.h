// The week's schedule as the content server announces it: the three airings' start times, the
// four ad break offsets and the airing length. A week is taken only when it is sound, and then
// stored whole, so the schedule keys of the store never disagree.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "app/module/mod_schedule_civil.h"
#include "app/stored_value.h"

namespace app::mod_schedule {

struct Week {
  std::array<std::string, 3> airingStarts;  // time texts: premiere, rebroadcast 1, rebroadcast 2
  std::array<WallSeconds, 4> adBreaks{};    // seconds after an airing's start
  WallSeconds showLength = 0;               // seconds
};

// Why the week cannot be used (for the debug console), or nothing when it is sound: every time
// reads exactly (readExactTime), the airings follow each other without overlapping within 7
// days of the premiere, the ad breaks increase and fall inside the airing, and the airing
// lasts from 10 minutes to 6 hours.
std::optional<std::string> weekProblem(const Week& week);

// The eight schedule keys with the values of a sound week, in the form the store keeps them.
std::map<std::string, StoredValue> weekValues(const Week& week);

// The store key set while the schedule editor's times hold over the server's.
inline constexpr const char* scheduleByEditorKey = "schedule_by_editor";

}  // namespace app::mod_schedule
