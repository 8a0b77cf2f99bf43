#include <string>

#include "app/module/mod_schedule_text.h"
#include "platform/core/http_date.h"
#include "tests/fuzz/fuzz_checks.h"

namespace fuzzing {

namespace {

using namespace app::mod_schedule;

bool inCalendar(WallSeconds moment) {
  return moment >= earliestWallSeconds && moment <= latestWallSeconds;
}

// The moment written back as a stored time text reads as the same moment.
bool timeReadsBack(WallSeconds moment) {
  std::string text = clockText(moment);
  // Index 10 is the separator after a ten-character date such as 2024-03-01.
  text[10] = 'T';
  return readTime(text + 'Z') == moment;
}

// An answer's Date, when it reads, is a moment of 1970 to 9999 in its one fixed form.
bool httpDateHolds(std::string_view text) {
  const std::optional<std::int64_t> date = platform::readHttpDate(text);
  return !date || (text.size() == 29 && *date >= 0 && inCalendar(*date));
}

}  // namespace

bool timeTextsHold(std::string_view text) {
  if (!httpDateHolds(text)) return false;
  const std::optional<WallSeconds> moment = readTime(text);
  if (moment && !(inCalendar(*moment) && timeReadsBack(*moment))) return false;
  if (showTimeLabel(text) != (moment ? std::optional(showTimeLabel(*moment)) : std::nullopt)) {
    return false;
  }
  const std::optional<WallSeconds> day = readDate(text);
  if (day && !(inCalendar(*day) && *day == startOfDay(*day))) return false;
  if (const std::optional<WallSeconds> next = readNextDate(text); next && day && *next <= *day) {
    return false;
  }
  const std::optional<WallSeconds> seconds = readSeconds(text);
  return !seconds || (*seconds >= 0 && readSeconds(std::to_string(*seconds)) == seconds);
}

}  // namespace fuzzing
