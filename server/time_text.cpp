// Taipei time texts and relative times.
#include "server/time_text.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace server {
namespace {

constexpr WallSeconds kTaipeiOffset = 8 * 3600;
constexpr WallSeconds kDay = 86400;

// C++ division rounds toward zero, which would put times before 1970 on the wrong day. With a
// divisor of 86400, -1 gives quotient 0 and remainder -1, so the result is -1. The divisor must be
// positive.
WallSeconds floorDiv(WallSeconds value, WallSeconds divisor) {
  WallSeconds quotient = value / divisor;
  return (value % divisor < 0) ? quotient - 1 : quotient;
}

// Reads exactly `width` digits at `position`; a sign is not a digit ("-1" is no hour).
std::optional<int> digits(std::string_view text, std::size_t position, std::size_t width) {
  if (position + width > text.size()) return std::nullopt;
  int value = 0;
  for (char c : text.substr(position, width)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<WallSeconds> unitSeconds(char unit) {
  switch (unit) {
    case 'd':
      return kDay;
    case 'h':
      return 3600;
    case 'm':
      return 60;
    case 's':
      return 1;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string taipeiTimeText(WallSeconds time) {
  // Adding the offset first lets plain UTC calendar arithmetic give Taipei fields. Time 0 becomes
  // 28800, day 0, and prints 1970-01-01T08:00:00; time -28801 becomes -1, day -1 with second
  // 86399, and prints 1969-12-31T23:59:59.
  WallSeconds local = time + kTaipeiOffset;
  WallSeconds days = floorDiv(local, kDay);
  WallSeconds second = local - days * kDay;
  std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(second / 3600),
                int(second / 60 % 60), int(second % 60));
  return text;
}

std::optional<WallSeconds> readTaipeiTimeText(std::string_view text) {
  if (text.size() == 20 && text.back() == 'Z') text.remove_suffix(1);
  // The length is tested first, because the index tests after it are valid only for a text of 19
  // characters.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month(*month),
                                   std::chrono::day(*day)};
  // digits() checks the shape only, so impossible dates such as 02-30 are caught here, before the
  // conversion to days. Hour 24 and a leap second of 60 are refused too.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  WallSeconds days = std::chrono::sys_days{date}.time_since_epoch().count();
  // Undoes taipeiTimeText: 1970-01-01T08:00:00 gives 0 days plus 28800 seconds minus the offset,
  // which is 0.
  return days * kDay + *hour * 3600 + *minute * 60 + *second - kTaipeiOffset;
}

std::optional<WallSeconds> readTaipeiMoment(std::string_view text) {
  std::string full(text);
  // A text of 16 characters grows to 19 here, so the next line can then also turn its space into a
  // T. Other lengths pass unchanged and are judged by readTaipeiTimeText.
  if (full.size() == 16) full += ":00";  // no seconds
  if (full.size() == 19 && full[10] == ' ') full[10] = 'T';
  return readTaipeiTimeText(full);
}

WallSeconds taipeiMidnight(WallSeconds time) {
  // Rounds down in Taipei time and shifts back. For 57599 the local value is 86399, still day 0,
  // so the result is -28800; one second later it is day 1 and the result is 57600.
  return floorDiv(time + kTaipeiOffset, kDay) * kDay - kTaipeiOffset;
}

std::optional<WallSeconds> readRelativeTime(std::string_view text, WallSeconds now) {
  WallSeconds result;
  if (text.starts_with("now")) {
    result = now;
    text.remove_prefix(3);
  } else if (text.starts_with("today")) {
    result = taipeiMidnight(now);
    text.remove_prefix(5);
  } else {
    return std::nullopt;
  }
  // Each pass takes one whole term off the front: sign, digits, unit. A bare "now" or "today"
  // skips the loop, and terms add up, so "today-1d+2h" is 02:00 yesterday.
  while (!text.empty()) {
    if (text[0] != '+' && text[0] != '-') return std::nullopt;
    WallSeconds sign = text[0] == '-' ? -1 : 1;
    unsigned amount = 0;
    // Reading into an unsigned number accepts no second sign, so "+-5d" fails, and a number too
    // large for the type comes back as an error.
    auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), amount);
    // The cap keeps one term at 8640000000 seconds or less, far inside 64 bits.
    if (error != std::errc() || end == text.data() + 1 || amount > 100000u) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    auto unit = text.empty() ? std::nullopt : unitSeconds(text[0]);
    if (!unit) return std::nullopt;
    text.remove_prefix(1);
    result += sign * WallSeconds(amount) * *unit;
  }
  return result;
}

}  // namespace server
