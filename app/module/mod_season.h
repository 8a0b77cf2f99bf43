// Seasons: a season is one announced premiere. When a week from the server moves the premiere
// to another Taipei date, the finished season's record (its schedule and its check-in, game and
// lottery tables) goes to the front of the history and the three tables start afresh.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/module/mod_schedule_week.h"
#include "app/preference.h"

namespace app::mod_season {

// The finished seasons, newest first: a list of records keyed by the store keys they hold.
inline constexpr const char* historyKey = "season_history";
inline constexpr std::size_t historyLength = 52;

// The writes that take a sound week in, in the order they must reach the disk. While the
// premiere keeps its date they are the schedule keys alone. A new date writes the history
// with the finished season first, marked as rolling (the record is also what undoes a roll
// that a kill cut short), then the fresh tables, the schedule with the premiere last, and the
// history once more without the mark.
Preference::Ordered takeWeek(Preference& store, const mod_schedule::Week& week);

// At start: a roll that a kill cut short is undone (the premiere was not written yet) or its
// mark taken off (it was), so that the store holds one season whole.
void settleRoll(Preference& store);

}  // namespace app::mod_season
