// Taipei time texts and relative times, on the app's own time module and clock.
#include "server/time_text.h"

#include <charconv>

#include "app/taipei_clock.h"
#include "platform/core/civil_time.h"

namespace server {
namespace {

constexpr WallSeconds kDay = 86400;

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
  return platform::momentText(time, app::taipei, 'T');
}

std::optional<WallSeconds> readTaipeiTimeText(std::string_view text) {
  // The "Z" is dropped, not obeyed: a text ending in "T12:00:00Z" means noon in Taipei, which is
  // 04:00 UTC.
  if (text.ends_with('Z')) text.remove_suffix(1);
  return platform::readTimeText(text, app::taipei);
}

std::optional<WallSeconds> readTaipeiMoment(std::string_view text) {
  if (auto moment = platform::readMoment(text, app::taipei)) return moment;
  return readTaipeiTimeText(text);
}

WallSeconds taipeiMidnight(WallSeconds time) {
  return platform::startOfZoneDay(time, app::taipei);
}
// Terms are added from left to right to the starting moment: "today-1d+18h" is midnight - 86400 +
// 64800, that is 18:00 yesterday.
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
  while (!text.empty()) {
    // Each term needs its own sign, which also refuses text that only begins like a known word,
    // such as "nowhere".
    if (text[0] != '+' && text[0] != '-') return std::nullopt;
    WallSeconds sign = text[0] == '-' ? -1 : 1;
    unsigned amount = 0;
    auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), amount);
    // An `end` still at the first character means no digits. With the cap a term is at most 100000
    // days, 8,640,000,000 seconds: too many for 32 bits, hence the WallSeconds in the product
    // below.
    if (error != std::errc() || end == text.data() + 1 || amount > 100000u) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    // A number that ends the text has no unit, so "now+5" gives nullopt.
    auto unit = text.empty() ? std::nullopt : unitSeconds(text[0]);
    if (!unit) return std::nullopt;
    text.remove_prefix(1);
    result += sign * WallSeconds(amount) * *unit;
  }
  return result;
}

}  // namespace server
