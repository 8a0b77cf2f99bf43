/*
 * Checks an announced week and turns it into the values to store. weekProblem tests the airing
 * length first, since the ad breaks and the airings are then measured against it, and reports the
 * first problem it meets. weekValues makes no such check and passes a time it cannot read through
 * unchanged, so a week from outside has to go through weekProblem beforehand.
 */
#include "app/module/mod_schedule_week.h"

#include "app/module/mod_schedule_text.h"
#include "app/schedule_keys.h"

namespace app::mod_schedule {

namespace {

constexpr WallSeconds kShortestShow = 10 * 60;
constexpr WallSeconds kLongestShow = 6 * 3600;
// One week's three airings: a wider span is a typing error, and a check-in counted from it
// would be days off.
constexpr WallSeconds kWidestWeek = 7 * secondsPerDay;

constexpr auto& kAiringKeys = schedule_keys::airingStarts;
constexpr auto& kAdBreakKeys = schedule_keys::adBreaks;

std::optional<std::string> adBreaksProblem(const Week& week) {
  // Starting from 0 refuses a first break at the airing's very start, and equal offsets are
  // refused too. With a length of 3,600, a break at 3,599 passes and one at 3,600 does not.
  WallSeconds previous = 0;
  for (std::size_t j = 0; j < week.adBreaks.size(); ++j) {
    const WallSeconds offset = week.adBreaks[j];
    if (offset <= previous) return std::string(kAdBreakKeys[j]) + " does not follow the one before";
    if (offset >= week.showLength)
      return std::string(kAdBreakKeys[j]) + " is past the airing's end";
    previous = offset;
  }
  return std::nullopt;
}

std::optional<std::string> airingsProblem(const Week& week) {
  std::optional<WallSeconds> previousEnd;
  std::optional<WallSeconds> premiere;
  for (std::size_t k = 0; k < week.airingStarts.size(); ++k) {
    const std::optional<WallSeconds> start = readExactTime(week.airingStarts[k]);
    const std::string key = kAiringKeys[k];
    if (!start) return key + " is not a time YYYY-MM-DDTHH:MM:SS with every field in range";
    // An airing may begin at the very second the one before ends: with a length of 7,200 after a
    // 20:00:00 start, 22:00:00 passes and 21:59:59 is refused.
    if (previousEnd && *start < *previousEnd) {
      return key + " begins before the airing before it has ended";
    }
    // Measured from start to start, so exactly 7 days after the premiere is still allowed.
    if (premiere && *start - *premiere > kWidestWeek) {
      return key + " is more than 7 days after the premiere";
    }
    // Set by the first airing and kept from then on, while previousEnd moves along with each
    // airing.
    premiere = premiere.value_or(*start);
    previousEnd = *start + week.showLength;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> weekProblem(const Week& week) {
  if (week.showLength < kShortestShow || week.showLength > kLongestShow) {
    return "TVshow_time is not from 10 minutes to 6 hours";
  }
  if (auto problem = adBreaksProblem(week)) return problem;
  return airingsProblem(week);
}

std::map<std::string, StoredValue> weekValues(const Week& week) {
  std::map<std::string, StoredValue> values;
  for (std::size_t k = 0; k < kAiringKeys.size(); ++k) {
    // A sound week's times all read exactly; they are kept in the store's own form.
    const std::optional<WallSeconds> start = readExactTime(week.airingStarts[k]);
    values[kAiringKeys[k]] = start ? timeText(*start) : week.airingStarts[k];
  }
  for (std::size_t j = 0; j < kAdBreakKeys.size(); ++j) {
    values[kAdBreakKeys[j]] = std::to_string(week.adBreaks[j]);
  }
  values[schedule_keys::showLength] = std::to_string(week.showLength);
  return values;
}

}  // namespace app::mod_schedule
