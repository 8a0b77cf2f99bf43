/*
 * Builds the state dump as JSON from the schedule and its clock. The game window and the check-in
 * day are both asked for the same `now`, so they describe one moment even if a second passes
 * meanwhile. Each helper adds only the fields that its state gives a meaning to.
 */
#include "app/module/mod_schedule_state.h"

#include "app/taipei_clock.h"

namespace app::mod_schedule {

namespace {

// Dump names in the order of the State enumerators.
constexpr std::array<std::string_view, 3> windowStateNames{"closed", "airing", "free"};
constexpr std::array<std::string_view, 3> checkInStateNames{"notYet", "day", "over"};

platform::Json gameWindowState(const GameWindow& window) {
  platform::Json state{{"state", windowStateNames[static_cast<std::size_t>(window.state)]}};
  if (window.state == GameWindow::State::closed) return state;
  if (window.recorded()) state["airing"] = window.airing;
  platform::Json open = platform::Json::array();
  for (std::size_t game = 0; game < window.open.size(); ++game) {
    // Games are numbered from 1 in the dump: open flags true, false, true give [1, 3].
    if (window.open[game]) open.push_back(game + 1);
  }
  state["open"] = open;
  return state;
}

platform::Json checkInState(const CheckInDay& checkIn) {
  platform::Json state{{"state", checkInStateNames[static_cast<std::size_t>(checkIn.state)]}};
  if (checkIn.state == CheckInDay::State::notYet) state["daysToWait"] = checkIn.daysToWait;
  if (checkIn.state == CheckInDay::State::day) {
    state["day"] = checkIn.day;
    state["task"] = taskName(checkIn.task);
  }
  return state;
}

}  // namespace

platform::Json scheduleState(const Schedule& schedule, const ScheduleClock& clock) {
  const WallSeconds now = schedule.taipeiNow();
  const std::optional<std::int64_t> offset = clock.offset();
  return {{"now", clockText(now)},
          {"phoneNow", clockText(clock.phoneUtc() + taipei.offsetSeconds)},
          {"trustedTime", clock.trustedTimeOn()},
          {"offset", offset ? platform::Json(*offset) : platform::Json()},
          {"trusted", clock.trusted()},
          {"gameWindow", gameWindowState(schedule.gameWindow(now))},
          {"checkIn", checkInState(schedule.checkInDay(now))}};
}

}  // namespace app::mod_schedule
