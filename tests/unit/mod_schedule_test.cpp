// The schedule over a real store in a fresh documents folder, its clock stood at chosen
// Taipei wall-clock moments.
#include "app/module/mod_schedule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "app/module/mod_schedule_state.h"
#include "app/preference.h"
#include "app/taipei_clock.h"
#include "tests/unit/preference_test_folders.h"

namespace app::mod_schedule {
namespace {

// Checks how the schedule turns a moment and the stored settings into a game window, a check-in
// day and derived times. Tests usually move the clock with at, which sets the utc field that the
// schedule reads through a lambda, and pass the returned wall-clock moment on. The describe
// functions turn answers into short texts, so the tables can hold plain strings. Settings are
// edited through store.save, and the next call has to show the change.
constexpr WallSeconds taipeiOffset = taipei.offsetSeconds;

std::string describe(const GameWindow& window) {
  switch (window.state) {
    case GameWindow::State::closed:
      return "closed";
    case GameWindow::State::free:
      // A free window that left a game shut gets its own text, so comparing with "free" also
      // checks all four flags.
      return window.open == std::array{true, true, true, true} ? "free" : "free, not all open";
    case GameWindow::State::airing:
      break;
  }
  // Games are numbered from 1 while the array counts from 0: airing 1 with open {true, true,
  // false, false} gives "airing 1: 1 2".
  std::string text = "airing " + std::to_string(window.airing) + ":";
  for (std::size_t game = 0; game < window.open.size(); ++game) {
    if (window.open[game]) text += " " + std::to_string(game + 1);
  }
  return text;
}

std::string describe(const CheckInDay& checkIn) {
  switch (checkIn.state) {
    case CheckInDay::State::notYet:
      return "notYet " + std::to_string(checkIn.daysToWait);
    case CheckInDay::State::day:
      return "day " + std::to_string(checkIn.day) + " " + std::string(taskName(checkIn.task));
    case CheckInDay::State::over:
      break;
  }
  return "over";
}

// GoogleTest builds a new fixture for each test, so a setting saved in one does not reach the
// next. Members are constructed in the order declared, and that order matters: files comes from
// folders, store from files, and schedule from store.
class ScheduleTest : public testing::Test {
 protected:
  void SetUp() override { store.load(); }

  // Stands the clock at a Taipei wall-clock time text and answers taipeiNow.
  WallSeconds at(std::string_view text) {
    // Wall-clock seconds run eight hours ahead of UTC: 2014-08-30T18:00:00 reads as 1409421600, so
    // utc becomes 1409392800. Callers must pass a text that readTime accepts, since the result is
    // dereferenced directly.
    utc = *readTime(text) - taipeiOffset;
    return schedule.taipeiNow();
  }

  test_support::TestFolders folders;
  platform::Files files = folders.files();
  Preference store{
      files, {"http://127.0.0.1:8080", "http://127.0.0.1:8080/banner", "http://127.0.0.1:8080/"}};
  std::int64_t utc = 0;
  Schedule schedule{store, [this] { return utc; }};
};

struct Example {
  const char* now;
  const char* gameWindow;
  const char* checkIn;
};

// The broadcast week of the default settings: premiere Saturday 2014-08-30 18:00,
// rebroadcasts Sunday 10:00 and 18:00, breaks 12, 24, 36 and 48 minutes in, 60 minutes long.
constexpr Example workedExamples[] = {
    {"2014-08-07T23:59:59", "closed", "notYet 2"},
    {"2014-08-08T00:00:00", "closed", "notYet 1"},
    {"2014-08-09T00:00:00", "closed", "day 1 tap"},
    {"2014-08-10T08:00:00", "closed", "day 2 rotate"},
    {"2014-08-11T21:00:00", "closed", "day 3 shake"},
    {"2014-08-29T23:59:59", "closed", "day 21 shake"},
    {"2014-08-30T00:00:00", "closed", "over"},
    {"2014-08-30T18:11:59", "closed", "over"},
    {"2014-08-30T18:12:00", "airing 1: 1", "over"},
    {"2014-08-30T18:30:00", "airing 1: 1 2", "over"},
    {"2014-08-30T18:48:00", "airing 1: 1 2 3 4", "over"},
    {"2014-08-30T18:59:59", "airing 1: 1 2 3 4", "over"},
    {"2014-08-30T19:00:00", "closed", "over"},
    {"2014-08-31T10:12:00", "airing 2: 1", "over"},
    {"2014-08-31T10:40:00", "airing 2: 1 2 3", "over"},
    {"2014-08-31T11:00:00", "closed", "over"},
    {"2014-08-31T18:36:00", "airing 3: 1 2 3", "over"},
    {"2014-08-31T19:00:00", "free", "over"},
    {"2014-09-06T12:00:00", "free", "over"},
};

// Breaks open the games one by one: 18:30 is 30 minutes into airing 1, past the breaks at 12 and
// 24 but before 36, so games 1 and 2 are open. Between airings all are shut, and once the third
// has ended all four are open. Check-in covers the 21 dates before the premiere's, here 2014-08-09
// to 2014-08-29.
TEST_F(ScheduleTest, WorkedExamplesOfTheBroadcastWeek) {
  for (const Example& example : workedExamples) {
    SCOPED_TRACE(example.now);
    const WallSeconds now = at(example.now);
    EXPECT_EQ(describe(schedule.gameWindow(now)), example.gameWindow);
    EXPECT_EQ(describe(schedule.checkInDay(now)), example.checkIn);
  }
}

// A start, break or end takes effect in its own second. An airing still counts as closed until its
// first break: 10:11:59 is closed although airing 2 began at 10:00.
TEST_F(ScheduleTest, BoundariesBelongToTheLaterState) {
  const std::pair<const char*, const char*> cases[] = {
      {"2014-08-30T18:23:59", "airing 1: 1"},       {"2014-08-30T18:24:00", "airing 1: 1 2"},
      {"2014-08-30T18:36:00", "airing 1: 1 2 3"},   {"2014-08-31T10:11:59", "closed"},
      {"2014-08-31T10:59:59", "airing 2: 1 2 3 4"}, {"2014-08-31T18:11:59", "closed"},
      {"2014-08-31T18:12:00", "airing 3: 1"},       {"2014-08-31T18:59:59", "airing 3: 1 2 3 4"},
  };
  for (const auto& [now, window] : cases) {
    EXPECT_EQ(describe(schedule.gameWindow(at(now))), window) << now;
  }
  // The wait is counted in dates, so one second before the period opens it is still 1 day.
  EXPECT_EQ(describe(schedule.checkInDay(at("2014-08-08T23:59:59"))), "notYet 1");
}

// A free window has all games open too, but its airing is 0 and recorded() is false, so open games
// alone do not mean that a result is recorded.
TEST_F(ScheduleTest, OnlyAnAiringRecordsResults) {
  EXPECT_TRUE(schedule.gameWindow(at("2014-08-31T10:12:00")).recorded());
  EXPECT_EQ(schedule.gameWindow(at("2014-08-31T10:12:00")).airing, 2);
  EXPECT_FALSE(schedule.gameWindow(at("2014-08-31T11:00:00")).recorded());
  EXPECT_FALSE(schedule.gameWindow(at("2014-08-31T19:00:00")).recorded());
  EXPECT_EQ(schedule.gameWindow(at("2014-08-31T19:00:00")).airing, 0);
}

TEST_F(ScheduleTest, ClockIsUtcPlusEightHours) {
  utc = 0;
  EXPECT_EQ(schedule.taipeiNow(), taipeiOffset);
  utc = 1409392800;  // 2014-08-30T10:00:00Z
  EXPECT_EQ(clockText(schedule.taipeiNow()), "2014-08-30 18:00:00");
}

TEST_F(ScheduleTest, DerivedTimesOfTheDefaultSettings) {
  // The Z of a stored time does not mean UTC here: the text is read as Taipei wall-clock time and
  // no offset is added.
  const WallSeconds premiere = *readTime("2014-08-30T18:00:00Z");
  EXPECT_EQ(schedule.airingStart(1), premiere);
  EXPECT_EQ(schedule.airingEnd(1), premiere + 3600);
  EXPECT_EQ(schedule.adBreak(1, 1), premiere + 720);
  EXPECT_EQ(schedule.adBreak(1, 4), premiere + 2880);
  EXPECT_EQ(schedule.airingStart(2), *readTime("2014-08-31T10:00:00Z"));
  EXPECT_EQ(schedule.adBreak(3, 2), *readTime("2014-08-31T18:24:00Z"));
  EXPECT_EQ(schedule.airingEnd(3), *readTime("2014-08-31T19:00:00Z"));
}

TEST_F(ScheduleTest, DaysElapsedLagTheDayIndexOnlyAtMidnight) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"2014-08-07T12:00:00", -1}, {"2014-08-08T12:00:00", 0},  {"2014-08-09T00:00:00", 0},
      {"2014-08-09T00:00:01", 1},  {"2014-08-10T00:00:00", 1},  {"2014-08-10T00:00:01", 2},
      {"2014-08-29T23:59:59", 21}, {"2014-08-30T00:00:00", 21}, {"2014-08-30T00:00:01", 22},
  };
  for (const auto& [now, days] : cases) {
    EXPECT_EQ(schedule.checkInDaysElapsed(at(now)), days) << now;
  }
  // Everywhere else in the period the count is the day index.
  const WallSeconds first = at("2014-08-09T00:00:00");
  // A step one second short of an hour drifts through the minutes and seconds, so the samples fall
  // at different points of the hour.
  for (WallSeconds now = first + 1; now < first + 21 * secondsPerDay; now += 3599) {
    if (now % secondsPerDay == 0) continue;
    ASSERT_EQ(schedule.checkInDaysElapsed(now), schedule.checkInDay(now).day) << clockText(now);
  }
}

// The turn follows the remainder of the day by 3: 1 is tap, 2 rotate and 0 shake, so day 20 gives
// rotate. Day 0 lies outside the period yet still gets a task.
TEST(ScheduleCheckInTaskTest, TasksTakeTurnsFromDayOne) {
  const std::pair<int, CheckInTask> cases[] = {{1, CheckInTask::tap},     {2, CheckInTask::rotate},
                                               {3, CheckInTask::shake},   {4, CheckInTask::tap},
                                               {20, CheckInTask::rotate}, {21, CheckInTask::shake},
                                               {0, CheckInTask::shake}};
  for (const auto& [day, task] : cases) EXPECT_EQ(checkInTask(day), task) << day;
  EXPECT_EQ(sceneName(CheckInTask::tap), "event_checkin_tap");
  EXPECT_EQ(sceneName(CheckInTask::rotate), "event_checkin_rotate");
  EXPECT_EQ(sceneName(CheckInTask::shake), "event_checkin_shake");
}

// The premiere's own date is left out even when it starts at midnight: a premiere at 2016-03-01
// 00:00 ends the period on 02-29, and 21 dates back from 03-01 is 02-09.
TEST_F(ScheduleTest, PeriodTextIsTheTwentyOneDatesBeforeThePremiere) {
  EXPECT_EQ(schedule.checkInPeriodText(), "2014/08/09 ～ 2014/08/29");
  const std::pair<const char*, const char*> cases[] = {
      {"2015-01-10T09:00:00Z", "2014/12/20 ～ 2015/01/09"},
      {"2016-03-01T00:00:00Z", "2016/02/09 ～ 2016/02/29"},
  };
  for (const auto& [premiere, text] : cases) {
    store.save("premiere_time", premiere);
    EXPECT_EQ(schedule.checkInPeriodText(), text) << premiere;
  }
}

TEST_F(ScheduleTest, EditedSettingsApplyAtTheNextCall) {
  const WallSeconds now = at("2014-08-30T00:00:00");
  ASSERT_EQ(describe(schedule.checkInDay(now)), "over");
  // A premiere on 09-06 moves the period to 08-16 through 09-05, which makes the unchanged moment
  // on 08-30 day 15. As 15 divides by 3, the task is shake.
  store.save("premiere_time", "2014-09-06T18:00:00Z");
  EXPECT_EQ(schedule.airingStart(1), *readTime("2014-09-06T18:00:00Z"));
  EXPECT_EQ(describe(schedule.checkInDay(now)), "day 15 shake");

  // With the default settings this moment is free. Moving the third airing to 09-07 puts its end
  // in the future, so the games close again.
  const WallSeconds afterThirdAiring = at("2014-08-31T19:00:00");
  store.save("rebroadcast2_time", "2014-09-07T18:00:00Z");
  EXPECT_EQ(describe(schedule.gameWindow(afterThirdAiring)), "closed");

  // Airing 2 still starts at 10:00, so a first break after 600 seconds opens game 1 at 10:10, and
  // a length of 1800 seconds ends the airing at 10:30.
  store.save("advertising1_time", "600");
  store.save("TVshow_time", "1800");
  EXPECT_EQ(describe(schedule.gameWindow(at("2014-08-31T10:10:00"))), "airing 2: 1");
  EXPECT_EQ(describe(schedule.gameWindow(at("2014-08-31T10:30:00"))), "closed");
}

// One setting is broken at a time, and all three derived times must still come out as the defaults
// give them. Each key is restored after its row, so that a bad value does not carry over into the
// next.
TEST_F(ScheduleTest, UnreadableSettingsCountAsTheirBuiltInDefaults) {
  const WallSeconds premiere = *readTime("2014-08-30T18:00:00Z");
  const std::pair<const char*, StoredValue> cases[] = {
      {"premiere_time", "not a time"},
      {"premiere_time", "2014-08-30"},
      {"premiere_time", 1409421600.0},
      {"advertising1_time", "12 minutes"},
      {"advertising1_time", "-720"},
      {"advertising1_time", 600.0},
      {"TVshow_time", ""},
      {"TVshow_time", "99999999999999999999999"},
  };
  for (const auto& [key, value] : cases) {
    store.save(key, value);
    EXPECT_EQ(schedule.airingStart(1), premiere) << key;
    EXPECT_EQ(schedule.adBreak(1, 1), premiere + 720) << key;
    EXPECT_EQ(schedule.airingEnd(1), premiere + 3600) << key;
    store.save(key, store.system(key));
  }
}

// The ends of the range test the arithmetic: subtracting a 2014 date from the smallest value would
// overflow, which is undefined for signed integers.
TEST_F(ScheduleTest, ExtremeMomentsStillGiveAnOutcome) {
  constexpr WallSeconds latest = std::numeric_limits<WallSeconds>::max();
  constexpr WallSeconds earliest = std::numeric_limits<WallSeconds>::min();
  EXPECT_EQ(describe(schedule.gameWindow(latest)), "free");
  EXPECT_EQ(describe(schedule.gameWindow(earliest)), "closed");
  EXPECT_EQ(describe(schedule.checkInDay(latest)), "over");
  EXPECT_EQ(schedule.checkInDay(earliest).state, CheckInDay::State::notYet);
  EXPECT_GT(schedule.checkInDaysElapsed(latest), 21);
  EXPECT_LT(schedule.checkInDaysElapsed(earliest), 0);
}

// Sets TZ for the life of the object and puts the old value back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    // The value is copied because a later setenv may invalidate the pointer from getenv. If TZ was
    // unset, saved_ stays empty and the destructor unsets TZ again instead of setting an empty
    // text.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneScope() {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

 private:
  std::optional<std::string> saved_;
};

TEST_F(ScheduleTest, DeviceTimeZonePlaysNoPart) {
  for (const char* zone : {"UTC", "Asia/Taipei", "America/Los_Angeles"}) {
    SCOPED_TRACE(zone);
    const ZoneScope scope(zone);
    for (const Example& example : workedExamples) {
      SCOPED_TRACE(example.now);
      const WallSeconds now = at(example.now);
      std::string shown = example.now;
      shown[10] = ' ';  // the clock text has a space where the time text has a T
      EXPECT_EQ(clockText(now), shown);
      EXPECT_EQ(describe(schedule.gameWindow(now)), example.gameWindow);
      EXPECT_EQ(describe(schedule.checkInDay(now)), example.checkIn);
    }
    EXPECT_EQ(schedule.checkInPeriodText(), "2014/08/09 ～ 2014/08/29");
    EXPECT_EQ(showTimeLabel(schedule.airingStart(2)), "08/31 (日) 上午 10:00");
  }
}

TEST_F(ScheduleTest, StateDumpLeavesOutWhatDoesNotApply) {
  const std::pair<const char*, const char*> cases[] = {
      {"2014-08-07T23:59:59",
       R"({"now": "2014-08-07 23:59:59", "gameWindow": {"state": "closed"},
           "checkIn": {"state": "notYet", "daysToWait": 2}})"},
      {"2014-08-10T08:00:00",
       R"({"now": "2014-08-10 08:00:00", "gameWindow": {"state": "closed"},
           "checkIn": {"state": "day", "day": 2, "task": "rotate"}})"},
      {"2014-08-30T18:30:00",
       R"({"now": "2014-08-30 18:30:00",
           "gameWindow": {"state": "airing", "airing": 1, "open": [1, 2]},
           "checkIn": {"state": "over"}})"},
      {"2014-09-06T12:00:00",
       R"({"now": "2014-09-06 12:00:00", "gameWindow": {"state": "free", "open": [1, 2, 3, 4]},
           "checkIn": {"state": "over"}})"},
  };
  // The phone's own clock, as the simulator's runs by default.
  const ScheduleClock clock(
      store, [this] { return PhoneReading{.utc = utc}; }, false);
  for (const auto& [now, json] : cases) {
    at(now);
    platform::Json expected = platform::Json::parse(json);
    // These entries are the same for all rows: phoneNow repeats now, because the clock reads the
    // same utc as the schedule and no offset applies.
    expected.update({{"phoneNow", expected["now"]},
                     {"trustedTime", false},
                     {"offset", nullptr},
                     {"trusted", true}});
    EXPECT_EQ(scheduleState(schedule, clock), expected) << now;
  }
}

}  // namespace
}  // namespace app::mod_schedule
