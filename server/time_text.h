// Wall-clock times as the app reads them: Taipei (UTC+8) time texts, and the relative
// times ("today-1d", "now+2h") that content files may use so that sample events stay open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Seconds since 1970-01-01 00:00:00 UTC.
using WallSeconds = std::int64_t;

// YYYY-MM-DDTHH:MM:SS, the Taipei wall-clock fields of `time`.
std::string taipeiTimeText(WallSeconds time);

// Reads YYYY-MM-DDTHH:MM:SS (a final "Z" allowed) as a Taipei wall-clock time.
std::optional<WallSeconds> readTaipeiTimeText(std::string_view text);

// Reads a moment as a tester types it for the app's --now too: "YYYY-MM-DD HH:MM[:SS]", with a
// space or a "T" between the date and the time, or a time text as above.
std::optional<WallSeconds> readTaipeiMoment(std::string_view text);

// 00:00 of the Taipei day of `time`.
WallSeconds taipeiMidnight(WallSeconds time);

// Reads "now" or "today" (00:00 of the Taipei day of `now`) followed by any number of
// terms [+-]N[dhms]; nullopt when `text` is not of that shape.
std::optional<WallSeconds> readRelativeTime(std::string_view text, WallSeconds now);

}  // namespace server
