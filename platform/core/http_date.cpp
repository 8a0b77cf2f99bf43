#include "platform/core/http_date.h"

#include <array>
#include <cstddef>

#include "platform/core/civil_calendar.h"

namespace platform {

namespace {

constexpr std::array<std::string_view, 7> dayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 12> monthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The digits of text[at, at + count) as a number; nothing when one is not a digit.
std::optional<std::int64_t> digits(std::string_view text, std::size_t at, std::size_t count) {
  std::int64_t value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

template <std::size_t N>
std::optional<std::int64_t> indexOf(const std::array<std::string_view, N>& names,
                                    std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<std::int64_t>(i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> readHttpDate(std::string_view text) {
  // "Sun, 06 Nov 1994 08:49:37 GMT": every field at a fixed place.
  constexpr std::string_view shape = "ddd, DD MMM YYYY hh:mm:ss GMT";
  if (text.size() != shape.size()) return std::nullopt;
  for (std::size_t i : {3, 4, 7, 11, 16, 19, 22, 25}) {
    if (text[i] != shape[i]) return std::nullopt;
  }
  if (text.substr(26) != "GMT" || !indexOf(dayNames, text.substr(0, 3))) return std::nullopt;
  const auto month = indexOf(monthNames, text.substr(8, 3));
  const auto day = digits(text, 5, 2);
  const auto year = digits(text, 12, 4);
  const auto hour = digits(text, 17, 2);
  const auto minute = digits(text, 20, 2);
  const auto second = digits(text, 23, 2);
  if (!month || !day || !year || !hour || !minute || !second || *year < 1970) return std::nullopt;
  const CivilFields fields{*year, *month + 1, *day, *hour, *minute, *second};
  const auto utc = wallSecondsOf(fields);
  // A field out of its range (32 Jan, 24:00) would carry over into another moment: refused.
  if (!utc || civilFieldsOf(*utc) != fields) return std::nullopt;
  return *utc;
}

}  // namespace platform
