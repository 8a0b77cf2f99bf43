#include "platform/core/civil_time.h"

#include <cstdio>
#include <regex>

namespace platform {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Bring the month into 1..12 first, then count from a March-based year.
  year += floorDiv(month - 1, 12);
  month = month - 1 - floorDiv(month - 1, 12) * 12 + 1;
  year -= month <= 2;
  const std::int64_t era = floorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + 1 - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468 + (day - 1);
}

CivilTime civilFromSeconds(std::int64_t seconds) {
  const std::int64_t days = floorDiv(seconds, 86400);
  const std::int64_t rest = seconds - days * 86400;
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2);
  return {year, month, day, rest / 3600, rest % 3600 / 60, rest % 60};
}

std::int64_t secondsFromCivil(const CivilTime& t) {
  return daysFromCivil(t.year, t.month, 1) * 86400 + (t.day - 1) * 86400 + t.hour * 3600 +
         t.minute * 60 + t.second;
}

int weekday(std::int64_t seconds) {
  // 1970-01-01 was a Thursday.
  return static_cast<int>((floorDiv(seconds, 86400) % 7 + 11) % 7);
}

std::optional<std::int64_t> parseTaipeiMoment(std::string_view text) {
  static const std::regex shape(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)");
  std::cmatch m;
  if (!std::regex_match(text.begin(), text.end(), m, shape)) return std::nullopt;
  auto field = [&](int i) { return m[i].matched ? std::stoll(m[i].str()) : 0; };
  const CivilTime t{field(1), field(2), field(3), field(4), field(5), field(6)};
  return secondsFromCivil(t) - taipeiOffsetSeconds;
}

std::string formatTaipeiMoment(std::int64_t utcSeconds) {
  const CivilTime t = civilFromSeconds(utcSeconds + taipeiOffsetSeconds);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                static_cast<long long>(t.year), static_cast<long long>(t.month),
                static_cast<long long>(t.day), static_cast<long long>(t.hour),
                static_cast<long long>(t.minute), static_cast<long long>(t.second));
  return text;
}

}  // namespace platform
