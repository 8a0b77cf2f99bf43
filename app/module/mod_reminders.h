// Reminders: local notifications that bring the family to the show. Ten minutes before each
// airing of the current season, and during the check-in period at 19:00 Taipei time on each
// day whose task is not done yet. They follow the schedule, the records and the clock: each
// change sets them again, never in the past; the data reset cancels them all.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/checkin_table.h"
#include "app/module/mod_schedule.h"
#include "platform/core/notifications.h"
#include "platform/core/scope.h"

namespace app {
class App;
}

namespace app::mod_reminders {

// The reminders the season wants after `now` (the schedule's wall seconds; `utcNow` is the
// same moment on the system's clock, which the reminders' moments are given in), earliest
// first.
std::vector<platform::LocalNotification> seasonReminders(const mod_schedule::Schedule& schedule,
                                                         const CheckInTable& days,
                                                         mod_schedule::WallSeconds now,
                                                         std::int64_t utcNow);

class Reminders {
 public:
  explicit Reminders(App& app) : app_(app) {}

  // Asks the system's permission once, sets the reminders once it is allowed, and from then on
  // sets them again whenever the schedule, the check-in record or the clock changes.
  void start();
  // The data reset: every reminder goes.
  void cancelAll();

 private:
  // Sets them again on the next frame, once for all the saves of this one.
  void changed();
  void reschedule();

  App& app_;
  platform::Scope scope_;
  bool pending_ = false;
};

// Whether a saved key changes what the reminders are: a schedule key or the check-in record.
bool remindersRead(std::string_view key);

}  // namespace app::mod_reminders
