// Moments typed by testers and flows ("2014-08-30 18:12:00", Taipei time).
// The Taipei clock is UTC + 8 hours, always.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr std::int64_t taipeiOffsetSeconds = 8 * 3600;

// Reads "YYYY-MM-DD HH:MM[:SS]" (a space or a T between) as Taipei wall-clock time and gives
// the UTC seconds of that moment; nothing for other text or a moment that does not exist.
std::optional<std::int64_t> parseTaipeiMoment(std::string_view text);

// "YYYY-MM-DD HH:MM:SS", the Taipei wall-clock time of UTC seconds `utc`.
std::string taipeiMomentText(std::int64_t utc);

}  // namespace platform
