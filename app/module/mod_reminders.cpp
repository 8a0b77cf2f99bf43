/*
 * Works out the season's reminders and keeps the system's notifications in step with them. `start`
 * hooks up the sources of change: saved keys, the schedule's clock and the phone's clock. They all
 * go through `changed`, which gathers a burst into one `reschedule` on the next frame. That
 * cancels everything and schedules a freshly computed list, so no code has to track which single
 * reminder moved.
 */
#include "app/module/mod_reminders.h"

#include <algorithm>
#include <array>

#include "app/app.h"
#include "app/module/mod_schedule_week.h"

namespace app::mod_reminders {

namespace {

using mod_schedule::WallSeconds;

constexpr WallSeconds kBeforeAiring = 10 * 60;
constexpr WallSeconds kCheckInHour = 19 * 3600;

constexpr const char* kShowTitle = "佐比週末秀";
constexpr const char* kShowText = "10 分鐘後開播！看節目時一起玩遊戲吧！";
constexpr const char* kCheckInTitle = "打卡點點名";
constexpr const char* kCheckInText = "今天的打卡任務還在等你喔！";

platform::LocalNotification reminder(std::string id, WallSeconds wall, WallSeconds wallToUtc,
                                     const char* title, const char* text) {
  // With both clocks in step the difference is Taipei's 28,800 s. A schedule running one hour
  // ahead makes it 32,400 s, so the reminder comes an hour earlier on the phone.
  return {.id = std::move(id), .utc = wall - wallToUtc, .title = title, .text = text};
}

}  // namespace

std::vector<platform::LocalNotification> seasonReminders(const mod_schedule::Schedule& schedule,
                                                         const CheckInTable& days, WallSeconds now,
                                                         std::int64_t utcNow) {
  // The system's clock is the phone's; the schedule's may run apart from it.
  const WallSeconds wallToUtc = now - utcNow;
  std::vector<platform::LocalNotification> reminders;
  const WallSeconds premiereDate = mod_schedule::startOfDay(schedule.airingStart(1));
  for (int day = 1; day <= CheckInTable::days; ++day) {
    // Counts back from the premiere's date, so the last check-in day is the day before it: for a
    // premiere on 2014/08/30, that day's reminder falls on 2014/08/29 at 19:00.
    const WallSeconds moment =
        premiereDate - (CheckInTable::days + 1 - day) * mod_schedule::secondsPerDay + kCheckInHour;
    if (moment > now && !days.recorded(day)) {
      reminders.push_back(reminder("checkIn" + std::to_string(day), moment, wallToUtc,
                                   kCheckInTitle, kCheckInText));
    }
  }
  for (int airing = 1; airing <= mod_schedule::airingCount; ++airing) {
    const WallSeconds moment = schedule.airingStart(airing) - kBeforeAiring;
    // Judged by the reminder's moment, not the airing's: an airing that starts in five minutes
    // gets none.
    if (moment > now) {
      reminders.push_back(
          reminder("airing" + std::to_string(airing), moment, wallToUtc, kShowTitle, kShowText));
    }
  }
  std::stable_sort(reminders.begin(), reminders.end(),
                   [](const auto& a, const auto& b) { return a.utc < b.utc; });
  return reminders;
}

bool remindersRead(std::string_view key) {
  // Only the keys of `weekValues` matter here, so an empty argument will do.
  return key == CheckInTable::key || mod_schedule::weekValues({}).contains(std::string(key));
}

void Reminders::start() {
  app_.preference.onSave([this](std::string_view key) {
    if (remindersRead(key)) changed();
  });
  // The schedule's clock moved (time travel, the channel's clock learnt), or the phone's own
  // did: the reminders' moments are told on the phone's clock, so either sets them again.
  app_.clock.onMoved([this](std::int64_t) { changed(); }, scope_.token());
  app_.engine.onSystemEvent(
      [this](platform::SystemEvent event) {
        if (event == platform::SystemEvent::clockChanged) changed();
      },
      scope_.token());
  // A reminder opened from the system brings the app to the front on the home screen.
  app_.engine.notifications().onOpened(
      [this](const platform::LocalNotification&) {
        if (app_.currentScene() != "main_menu") app_.gotoScene("main_menu");
      },
      scope_.token());
  // A change may arrive before the answer; `reschedule` does nothing until the permission is
  // granted, and a yes sets the first reminders.
  app_.engine.notifications().permission().request(
      [this](bool allowed) {
        if (allowed) reschedule();
      },
      scope_.token());
}

void Reminders::cancelAll() {
  // The listeners stay in place, so a later change sets reminders again.
  app_.engine.notifications().cancelAll();
}

void Reminders::changed() {
  if (pending_) return;
  pending_ = true;
  app_.engine.after(
      0,
      [this] {
        // Cleared before the work, so that a change raised during `reschedule` gets a run of its
        // own.
        pending_ = false;
        reschedule();
      },
      scope_);
}

void Reminders::reschedule() {
  platform::Notifications& notifications = app_.engine.notifications();
  if (notifications.permission().state() != platform::PermissionState::granted) return;
  notifications.cancelAll();
  const mod_schedule::Schedule schedule = app_.schedule();
  // Read in the same pass as `taipeiNow`, since the difference of the two becomes the offset of
  // every reminder.
  const std::int64_t utcNow = app_.engine.utcSeconds();
  for (const auto& reminder : seasonReminders(schedule, CheckInTable::read(app_.preference),
                                              schedule.taipeiNow(), utcNow)) {
    notifications.schedule(reminder, utcNow);
  }
}

}  // namespace app::mod_reminders
