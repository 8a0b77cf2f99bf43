// The broadcast schedule and its clock (module.mod_schedule): which airing's games are open and
// which check-in day it is, on the Taipei wall clock. The schedule keeps no state of its own: every
// operation reads the show times, ad breaks and airing length afresh from the store, so an edit
// made in the schedule editor applies at the next call.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/module/mod_schedule_civil.h"
#include "app/module/mod_schedule_text.h"

namespace app {
class Preference;
}

namespace app::mod_schedule {

constexpr int airingCount = 3;  // 1 premiere, 2 rebroadcast 1, 3 rebroadcast 2
constexpr int gameCount = 4;    // each of an airing's four ad breaks opens one more game
constexpr int checkInDayCount = 21;

struct GameWindow {
  enum class State { closed, airing, free };
  State state = State::closed;
  int airing = 0;                      // 1..3 while an airing's games are open, else 0
  std::array<bool, gameCount> open{};  // game g at index g - 1

  // Results are recorded only during an airing, in its row of `game_table`.
  bool recorded() const { return state == State::airing; }
};

enum class CheckInTask { tap, rotate, shake };

struct CheckInDay {
  enum class State { notYet, day, over };
  State state = State::over;
  int daysToWait = 0;                   // while notYet: the days until day 1 opens
  int day = 0;                          // while day: the day index 1..21
  CheckInTask task = CheckInTask::tap;  // while day: that day's gesture task
};

// The task of a check-in day: tap, rotate and shake in turn from day 1 on.
CheckInTask checkInTask(int day);
// "event_checkin_tap", "event_checkin_rotate" or "event_checkin_shake".
std::string_view sceneName(CheckInTask task);
// "tap", "rotate" or "shake".
std::string_view taskName(CheckInTask task);

class Schedule {
 public:
  // `utcNow` gives the current UTC time in seconds since 1970-01-01T00:00:00Z.
  Schedule(Preference& store, std::function<std::int64_t()> utcNow);

  WallSeconds taipeiNow() const;

  // S(k), E(k) and B(k, j) of airing k (1..3) and ad break j (1..4). A stored show time or
  // offset that cannot be read counts as its key's built-in default.
  WallSeconds airingStart(int airing) const;
  WallSeconds airingEnd(int airing) const;
  WallSeconds adBreak(int airing, int adBreak) const;

  GameWindow gameWindow(WallSeconds now) const;
  // The game window of airing k at show second `second` heard from the show itself: its games
  // by the same ad breaks, open from the first to the airing's end, whatever the clock says.
  GameWindow heardWindow(int airing, WallSeconds second) const;
  // Whether `now` falls on the date of one of the three airings.
  bool airingDay(WallSeconds now) const;
  // The length of an airing in seconds (`TVshow_time`).
  WallSeconds showLength() const;
  CheckInDay checkInDay(WallSeconds now) const;
  // The reward box's count of check-in days reached: 0 or less before the period, more than
  // 21 after it; at 00:00:00 of a day it still counts the day before.
  std::int64_t checkInDaysElapsed(WallSeconds now) const;
  // The 21 dates before the premiere, such as "2014/08/09 ～ 2014/08/29".
  std::string checkInPeriodText() const;
  // The end of the reward box's lottery: 00:00:00 of the date after rebroadcast 2's date.
  WallSeconds lotteryEnd() const;

 private:
  // P0, 00:00:00 of the premiere's date.
  WallSeconds premiereDate() const;

  Preference& store_;
  std::function<std::int64_t()> utcNow_;
};

}  // namespace app::mod_schedule
