// Civil calendar arithmetic without any time-zone database: days and seconds counted on the
// proleptic Gregorian calendar. The Taipei clock is UTC + 8 hours, always.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr std::int64_t taipeiOffsetSeconds = 8 * 3600;

struct CivilTime {
  std::int64_t year = 1970;
  std::int64_t month = 1;
  std::int64_t day = 1;
  std::int64_t hour = 0;
  std::int64_t minute = 0;
  std::int64_t second = 0;
};

// Days from 1970-01-01 to the date; months out of range carry into years.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);
CivilTime civilFromSeconds(std::int64_t seconds);
// Seconds from 1970-01-01 00:00:00 to the civil time; fields out of range carry over.
std::int64_t secondsFromCivil(const CivilTime& time);
// 0 Sunday .. 6 Saturday.
int weekday(std::int64_t seconds);

// Reads "YYYY-MM-DD HH:MM[:SS]" (a space or a T between) as Taipei wall-clock time and gives
// the UTC seconds of that moment; nothing for other text.
std::optional<std::int64_t> parseTaipeiMoment(std::string_view text);
// "YYYY-MM-DD HH:MM:SS" of a UTC moment on the Taipei clock.
std::string formatTaipeiMoment(std::int64_t utcSeconds);

}  // namespace platform
