// Moments on a wall clock a fixed offset from UTC, as testers type them ("2014-08-30 18:12")
// and as time texts carry them ("2014-08-30T18:12:00"). The engine knows no zone of its own:
// the app names the one it runs on, and a program of its own (a server) may read the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A wall clock: its name for people ("UTC", a city) and its offset from UTC, the same all year.
struct WallZone {
  std::string_view name = "UTC";
  std::int64_t offsetSeconds = 0;
};

// Reads "YYYY-MM-DD HH:MM[:SS]" (a space or a T between, fields of one or two digits, blanks
// around) as wall-clock time of `zone` and gives the UTC seconds of that moment; nothing for
// other text or a moment that does not exist.
std::optional<std::int64_t> readMoment(std::string_view text, const WallZone& zone);

// Reads exactly "YYYY-MM-DDTHH:MM:SS" the same way: the strict form of a time text.
std::optional<std::int64_t> readTimeText(std::string_view text, const WallZone& zone);

// "YYYY-MM-DD HH:MM:SS" (with `between` between date and time), the wall-clock time of UTC
// seconds `utc` in `zone`.
std::string momentText(std::int64_t utc, const WallZone& zone, char between = ' ');

// 00:00:00 of the day in `zone` that holds UTC seconds `utc`, as UTC seconds.
std::int64_t startOfZoneDay(std::int64_t utc, const WallZone& zone);

}  // namespace platform
