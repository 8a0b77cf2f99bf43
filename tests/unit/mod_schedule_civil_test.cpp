// Civil day counting checked as a calendar: every date maps to its own day and back, and
// consecutive days step through the weekdays and the month lengths of the Gregorian rules.
#include "app/module/mod_schedule_civil.h"

#include <gtest/gtest.h>

#include <tuple>

namespace app::mod_schedule {
namespace {

bool isLeapYear(std::int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int64_t monthLength(std::int64_t year, std::int64_t month) {
  constexpr std::int64_t lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// The date after `date` by the Gregorian month lengths.
CivilFields nextDate(CivilFields date) {
  if (date.day < monthLength(date.year, date.month)) {
    ++date.day;
  } else if (date.month < 12) {
    date = {.year = date.year, .month = date.month + 1};
  } else {
    date = {.year = date.year + 1};
  }
  return date;
}

auto asTuple(const CivilFields& f) {
  return std::tuple(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

// Every day of the years around the leap rules' exceptions (1900, 2000, 2100) and the epoch.
TEST(ScheduleCivilTest, ConsecutiveDaysWalkTheCalendar) {
  for (const std::int64_t year : {1899, 1968, 1999, 2099}) {
    const WallSeconds first = *wallSecondsOf({.year = year});
    const WallSeconds last = *wallSecondsOf({.year = year + 3});
    CivilFields previous = civilFieldsOf(first);
    for (WallSeconds day = first + secondsPerDay; day <= last; day += secondsPerDay) {
      const CivilFields date = civilFieldsOf(day);
      ASSERT_EQ(asTuple(date), asTuple(nextDate(previous)))
          << date.year << "-" << date.month << "-" << date.day;
      ASSERT_EQ(wallSecondsOf(date), day);
      ASSERT_EQ(weekdayOf(day), (weekdayOf(day - secondsPerDay) + 1) % 7);
      previous = date;
    }
  }
}

TEST(ScheduleCivilTest, KnownDays) {
  EXPECT_EQ(wallSecondsOf({}), 0);
  EXPECT_EQ(weekdayOf(0), 4);                              // 1970-01-01, a Thursday
  EXPECT_EQ(weekdayOf(*wallSecondsOf({2014, 8, 30})), 6);  // a Saturday
  EXPECT_EQ(wallSecondsOf({.year = 0}), earliestWallSeconds);
  EXPECT_EQ(wallSecondsOf({9999, 12, 31, 23, 59, 59}), latestWallSeconds);
}

TEST(ScheduleCivilTest, FieldsOfAMomentAreInRange) {
  const CivilFields fields = civilFieldsOf(-1);
  EXPECT_EQ(fields.year, 1969);
  EXPECT_EQ(fields.month, 12);
  EXPECT_EQ(fields.day, 31);
  EXPECT_EQ(fields.hour, 23);
  EXPECT_EQ(fields.minute, 59);
  EXPECT_EQ(fields.second, 59);
}

TEST(ScheduleCivilTest, DivisionRoundsTowardTheRightSide) {
  const struct {
    std::int64_t dividend, floor, ceil, mod;
  } cases[] = {{7, 2, 3, 1}, {6, 2, 2, 0}, {-7, -3, -2, 2}, {-6, -2, -2, 0}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(floorDiv(c.dividend, 3), c.floor) << c.dividend;
    EXPECT_EQ(ceilDiv(c.dividend, 3), c.ceil) << c.dividend;
    EXPECT_EQ(floorMod(c.dividend, 3), c.mod) << c.dividend;
  }
}

}  // namespace
}  // namespace app::mod_schedule
