// Day counting after Howard Hinnant's days_from_civil and civil_from_days: years are counted
// from March, so that the leap day is the last day of the counted year.
#include "platform/core/civil_calendar.h"

namespace platform {

namespace {

// 400 * 365 days plus 97 leap days; the calendar repeats after this span.
constexpr std::int64_t daysPer400Years = 146097;
constexpr std::int64_t daysFrom0000March1To1970 = 719468;
constexpr std::int64_t thursday = 4;  // 1970-01-01

// Days from 1970-01-01 to the first of a month (1..12) of the year.
Checked daysToMonthStart(std::int64_t year, std::int64_t month) {
  // January and February belong to the counted year before. For January 1970 the counted year is
  // 1969, era 4, year 369 of the era, day 306 of the year: 135080 + 4 * 146097 - 719468 = 0.
  const std::int64_t marchYear = month <= 2 ? year - 1 : year;
  const std::int64_t era = floorDiv(marchYear, 400);
  const std::int64_t yearOfEra = marchYear - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return checkedAdd(checkedMultiply(era, daysPer400Years), dayOfEra - daysFrom0000March1To1970);
}

}  // namespace

std::int64_t floorDiv(std::int64_t dividend, std::int64_t divisor) {
  // C++ division cuts toward zero, so a negative remainder means the quotient is one too high: -1
  // / 86400 is 0 with remainder -1, which becomes day -1.
  const std::int64_t quotient = dividend / divisor;
  return dividend % divisor < 0 ? quotient - 1 : quotient;
}

std::int64_t ceilDiv(std::int64_t dividend, std::int64_t divisor) {
  const std::int64_t quotient = dividend / divisor;
  return dividend % divisor > 0 ? quotient + 1 : quotient;
}

std::int64_t floorMod(std::int64_t dividend, std::int64_t divisor) {
  return dividend - floorDiv(dividend, divisor) * divisor;
}

Checked checkedAdd(Checked a, Checked b) {
  std::int64_t sum = 0;
  // The empty checks come first because the builtin reads both values; it returns true on
  // overflow.
  if (!a || !b || __builtin_add_overflow(*a, *b, &sum)) return std::nullopt;
  return sum;
}

Checked checkedMultiply(Checked a, Checked b) {
  std::int64_t product = 0;
  if (!a || !b || __builtin_mul_overflow(*a, *b, &product)) return std::nullopt;
  return product;
}

std::optional<WallSeconds> wallSecondsOf(const CivilFields& fields) {
  // Counting months from year 0 carries the month into the year before any day is counted.
  const Checked months = checkedAdd(checkedMultiply(fields.year, 12), checkedAdd(fields.month, -1));
  if (!months) return std::nullopt;
  // Month 14 of 2023 makes 2023 * 12 + 13 = 24289 months, which split into year 2024 and index 1,
  // so February 2024.
  const Checked days =
      checkedAdd(daysToMonthStart(floorDiv(*months, 12), floorMod(*months, 12) + 1),
                 checkedAdd(fields.day, -1));
  Checked seconds = checkedMultiply(days, secondsPerDay);
  seconds = checkedAdd(seconds, checkedMultiply(fields.hour, 3600));
  seconds = checkedAdd(seconds, checkedMultiply(fields.minute, 60));
  seconds = checkedAdd(seconds, fields.second);
  // An overflow in an earlier step arrives here as an empty value, so one test covers the whole
  // chain.
  if (!seconds || *seconds < earliestWallSeconds || *seconds > latestWallSeconds) {
    return std::nullopt;
  }
  return seconds;
}

CivilFields civilFieldsOf(WallSeconds seconds) {
  const std::int64_t days = floorDiv(seconds, secondsPerDay);
  const std::int64_t secondOfDay = seconds - days * secondsPerDay;
  const std::int64_t marchDays = days + daysFrom0000March1To1970;
  const std::int64_t era = floorDiv(marchDays, daysPer400Years);
  const std::int64_t dayOfEra = marchDays - era * daysPer400Years;
  // Takes out the leap days before dividing by 365. The last term matters on the era's last day
  // alone: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Undoes the month formula of daysToMonthStart: day 30 gives 152 / 153 = 0, March, and day 31
  // gives 157 / 153 = 1, April, whose first day is 31 - 31 + 1.
  const std::int64_t marchMonth = (5 * dayOfYear + 2) / 153;
  const std::int64_t month = marchMonth < 10 ? marchMonth + 3 : marchMonth - 9;
  // January and February close the counted year, so their civil year is one later.
  return {.year = yearOfEra + era * 400 + (month <= 2),
          .month = month,
          .day = dayOfYear - (153 * marchMonth + 2) / 5 + 1,
          .hour = secondOfDay / 3600,
          .minute = secondOfDay % 3600 / 60,
          .second = secondOfDay % 60};
}

int weekdayOf(WallSeconds seconds) {
  // Day 0 gives 4, Thursday. The day before gives 3, and floorMod keeps the result within 0 to 6
  // for days long before 1970 too.
  return static_cast<int>(floorMod(floorDiv(seconds, secondsPerDay) + thursday, 7));
}

WallSeconds startOfDay(WallSeconds seconds) {
  return floorDiv(seconds, secondsPerDay) * secondsPerDay;
}

}  // namespace platform
