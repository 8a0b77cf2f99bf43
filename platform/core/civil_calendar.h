// Civil calendar arithmetic on a wall clock: whole seconds from 1970-01-01 00:00:00
// counted with no zone offset. It uses no time-zone database and no C time functions, so the
// device's own zone never changes a result, and every sum is checked so that hostile field
// values give no result instead of overflowing.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

using WallSeconds = std::int64_t;

constexpr WallSeconds secondsPerDay = 86400;

// The fields of a civil date and time. Any values are accepted; they carry over into range.
struct CivilFields {
  std::int64_t year = 1970;
  std::int64_t month = 1;
  std::int64_t day = 1;
  std::int64_t hour = 0;
  std::int64_t minute = 0;
  std::int64_t second = 0;

  friend bool operator==(const CivilFields&, const CivilFields&) = default;
};

// The calendar the app counts on: the four-digit years 0000 to 9999.
constexpr WallSeconds earliestWallSeconds = -62167219200;  // 0000-01-01 00:00:00
constexpr WallSeconds latestWallSeconds = 253402300799;    // 9999-12-31 23:59:59

// Division rounded down and up, for a dividend of either sign and a positive divisor.
std::int64_t floorDiv(std::int64_t dividend, std::int64_t divisor);
std::int64_t ceilDiv(std::int64_t dividend, std::int64_t divisor);
// The remainder of floorDiv, 0 to divisor - 1.
std::int64_t floorMod(std::int64_t dividend, std::int64_t divisor);

// A whole number, or nothing once a step of its arithmetic has overflowed.
using Checked = std::optional<std::int64_t>;

// Sums and products that give nothing instead of overflowing; nothing in gives nothing out.
Checked checkedAdd(Checked a, Checked b);
Checked checkedMultiply(Checked a, Checked b);

// The wall seconds of the fields once carried over (day 31 of a 30-day month is the first of
// the next month, minute 60 is minute 0 of the next hour); nothing when the moment does not
// fall within the calendar.
std::optional<WallSeconds> wallSecondsOf(const CivilFields& fields);

// The fields, all in range, of a moment.
CivilFields civilFieldsOf(WallSeconds seconds);

// 0 Sunday, 1 Monday, .. 6 Saturday.
int weekdayOf(WallSeconds seconds);

// 00:00:00 of the day that holds the moment.
WallSeconds startOfDay(WallSeconds seconds);

}  // namespace platform
