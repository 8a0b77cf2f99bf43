/*
 * Turns wall-clock text into UTC seconds and back by way of a zone's fixed offset. The two readers
 * differ only in their pattern and share one conversion. The calendar arithmetic works on wall
 * seconds, so the offset is applied just before or after it.
 */
#include "platform/core/civil_time.h"

#include <cstdio>
#include <regex>

#include "platform/core/civil_calendar.h"

namespace platform {

namespace {

// The UTC seconds of the six fields a shape matched (seconds optional); nothing for a moment
// that does not exist (30 February, 25:61), which would otherwise roll over into another.
std::optional<std::int64_t> momentOf(std::string_view text, const std::regex& shape,
                                     const WallZone& zone) {
  std::cmatch m;
  if (!std::regex_match(text.begin(), text.end(), m, shape)) return std::nullopt;
  // The patterns allow at most four digits a field, so std::stoll cannot overflow here; seconds
  // left out count as 0.
  auto field = [&](int i) { return m[i].matched ? std::stoll(m[i].str()) : 0; };
  const CivilFields fields{field(1), field(2), field(3), field(4), field(5), field(6)};
  const auto wall = wallSecondsOf(fields);
  // Fields out of range carry over, so 2014-02-30 comes back as 2014-03-02; the comparison catches
  // that.
  if (!wall || civilFieldsOf(*wall) != fields) return std::nullopt;
  return checkedAdd(*wall, -zone.offsetSeconds);
}

}  // namespace

std::optional<std::int64_t> readMoment(std::string_view text, const WallZone& zone) {
  static const std::regex shape(
      R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)");
  return momentOf(text, shape, zone);
}

std::optional<std::int64_t> readTimeText(std::string_view text, const WallZone& zone) {
  static const std::regex shape(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})$)");
  return momentOf(text, shape, zone);
}

std::string momentText(std::int64_t utc, const WallZone& zone, char between) {
  const CivilFields f = civilFieldsOf(utc + zone.offsetSeconds);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld%c%02lld:%02lld:%02lld",
                static_cast<long long>(f.year), static_cast<long long>(f.month),
                static_cast<long long>(f.day), between, static_cast<long long>(f.hour),
                static_cast<long long>(f.minute), static_cast<long long>(f.second));
  return text;
}

std::int64_t startOfZoneDay(std::int64_t utc, const WallZone& zone) {
  // The day is cut in wall time, then shifted back. With an offset of 7200, utc 82800 is wall
  // 90000, whose day starts at 86400, giving 79200.
  return startOfDay(utc + zone.offsetSeconds) - zone.offsetSeconds;
}

}  // namespace platform
