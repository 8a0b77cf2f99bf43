#include "app/module/mod_schedule_text.h"

#include <array>

#include "platform/core/civil_time.h"

namespace app::mod_schedule {

namespace {

// The separators between the six digit runs of a time text.
constexpr std::array<char, 5> separators{'-', '-', 'T', ':', ':'};
using DigitRuns = std::array<std::string_view, separators.size() + 1>;

// "日" Sunday to "六" Saturday.
constexpr std::array<std::string_view, 7> weekdayNames{"日", "一", "二", "三", "四", "五", "六"};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t digitRunEnd(std::string_view text, std::size_t position) {
  while (position < text.size() && isDigit(text[position])) ++position;
  return position;
}

// The six digit runs of a time-text stretch beginning at `start`, if one begins there.
std::optional<DigitRuns> stretchAt(std::string_view text, std::size_t start) {
  DigitRuns runs;
  std::size_t position = start;
  for (std::size_t run = 0; run < runs.size(); ++run) {
    if (run > 0) {
      if (position >= text.size() || text[position] != separators[run - 1]) return std::nullopt;
      ++position;
    }
    const std::size_t end = digitRunEnd(text, position);
    if (end == position) return std::nullopt;
    runs[run] = text.substr(position, end - position);
    position = end;
  }
  return runs;
}

// The first stretch of the text. A stretch that begins inside a run of digits would fit as
// well from the start of that run, so only the starts of runs need trying; each try ends
// within six runs, which keeps the search linear in the length of the text.
std::optional<DigitRuns> firstStretch(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size()) {
    if (!isDigit(text[position])) {
      ++position;
      continue;
    }
    if (const auto runs = stretchAt(text, position)) return runs;
    position = digitRunEnd(text, position);
  }
  return std::nullopt;
}

// The number a run of digits denotes; nothing when it does not fit.
Checked numberOf(std::string_view digits) {
  Checked value = 0;
  for (const char digit : digits) value = checkedAdd(checkedMultiply(value, 10), digit - '0');
  return value;
}

// The value zero-padded to at least `width` digits; the calendar's fields are never negative.
std::string padded(std::int64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string dateText(const CivilFields& fields, char separator) {
  return padded(fields.year, 4) + separator + padded(fields.month, 2) + separator +
         padded(fields.day, 2);
}

}  // namespace

std::optional<WallSeconds> readExactTime(std::string_view text) {
  if (text.ends_with('Z')) text.remove_suffix(1);
  // The strict form with no zone offset gives the wall seconds of the fields themselves.
  return platform::readTimeText(text, platform::WallZone{});
}

std::string timeText(WallSeconds moment) {
  const CivilFields fields = civilFieldsOf(moment);
  return dateText(fields, '-') + 'T' + padded(fields.hour, 2) + ':' + padded(fields.minute, 2) +
         ':' + padded(fields.second, 2) + 'Z';
}

std::optional<WallSeconds> readTime(std::string_view text) {
  const auto runs = firstStretch(text);
  if (!runs) return std::nullopt;
  std::array<std::int64_t, std::tuple_size_v<DigitRuns>> fields{};
  for (std::size_t field = 0; field < fields.size(); ++field) {
    const Checked value = numberOf((*runs)[field]);
    if (!value) return std::nullopt;
    fields[field] = *value;
  }
  return wallSecondsOf({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
}

std::optional<WallSeconds> readDate(std::string_view text) {
  const auto moment = readTime(text);
  if (!moment) return std::nullopt;
  return startOfDay(*moment);
}

std::optional<WallSeconds> readNextDate(std::string_view text) {
  const auto date = readDate(text);
  if (!date) return std::nullopt;
  return *date + secondsPerDay;
}

std::optional<WallSeconds> readSeconds(std::string_view text) {
  if (text.empty() || digitRunEnd(text, 0) != text.size()) return std::nullopt;
  const Checked seconds = numberOf(text);
  if (!seconds || *seconds > latestWallSeconds - earliestWallSeconds) return std::nullopt;
  return seconds;
}

std::optional<std::string> writeTime(std::int64_t year, std::int64_t month, std::int64_t day,
                                     std::int64_t hour, std::int64_t minute) {
  const auto moment = wallSecondsOf({year, month, day, hour, minute, 0});
  if (!moment) return std::nullopt;
  return timeText(*moment);
}

std::string showTimeLabel(WallSeconds start) {
  const CivilFields fields = civilFieldsOf(start);
  const std::string_view halfDay = fields.hour < 12 ? "上午" : "下午";
  const std::int64_t clockHour = fields.hour % 12 == 0 ? 12 : fields.hour % 12;
  return padded(fields.month, 2) + '/' + padded(fields.day, 2) + " (" +
         std::string(weekdayNames[static_cast<std::size_t>(weekdayOf(start))]) + ") " +
         std::string(halfDay) + ' ' + padded(clockHour, 2) + ':' + padded(fields.minute, 2);
}

std::optional<std::string> showTimeLabel(std::string_view text) {
  const auto start = readTime(text);
  if (!start) return std::nullopt;
  return showTimeLabel(*start);
}

std::string dateText(WallSeconds moment) {
  return dateText(civilFieldsOf(moment), '/');
}

std::string clockText(WallSeconds moment) {
  const CivilFields fields = civilFieldsOf(moment);
  return dateText(fields, '-') + ' ' + padded(fields.hour, 2) + ':' + padded(fields.minute, 2) +
         ':' + padded(fields.second, 2);
}

}  // namespace app::mod_schedule
