/*
 * Converts between typed Taipei time and UTC seconds by way of CivilFields. Parsing checks the
 * shape, counts the wall seconds and takes off the zone offset; formatting adds the offset first
 * and then splits the fields.
 */
#include "platform/core/civil_time.h"

#include <cstdio>
#include <regex>

#include "platform/core/civil_calendar.h"

namespace platform {

std::optional<std::int64_t> parseTaipeiMoment(std::string_view text) {
  static const std::regex shape(
      R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)");
  std::cmatch m;
  if (!std::regex_match(text.begin(), text.end(), m, shape)) return std::nullopt;
  // Seconds left out count as 0. The pattern allows at most four digits a field, so stoll can
  // neither fail nor overflow.
  auto field = [&](int i) { return m[i].matched ? std::stoll(m[i].str()) : 0; };
  const CivilFields fields{field(1), field(2), field(3), field(4), field(5), field(6)};
  const auto wall = wallSecondsOf(fields);
  // A moment that does not exist (30 February, 25:61) would roll over into another: refused.
  if (!wall || civilFieldsOf(*wall) != fields) return std::nullopt;
  // 1970-01-01 08:00 in Taipei is wall second 28800, which gives UTC second 0.
  return *wall - taipeiOffsetSeconds;
}

std::string taipeiMomentText(std::int64_t utc) {
  const CivilFields f = civilFieldsOf(utc + taipeiOffsetSeconds);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                static_cast<long long>(f.year), static_cast<long long>(f.month),
                static_cast<long long>(f.day), static_cast<long long>(f.hour),
                static_cast<long long>(f.minute), static_cast<long long>(f.second));
  return text;
}

}  // namespace platform
