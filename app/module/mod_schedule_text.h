// Time texts of the broadcast schedule: show times are stored as YYYY-MM-DDTHH:MM:SSZ whose
// fields are Taipei wall-clock values (the final "Z" notwithstanding), and the content server
// sends its event times the same way. Pure functions; none of them reads the store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/module/mod_schedule_civil.h"

namespace app::mod_schedule {

// The wall seconds of the first stretch of the text shaped digits "-" digits "-" digits "T"
// digits ":" digits ":" digits; whatever stands around it is ignored. Fields out of range
// carry over. Nothing ("no time") when the text has no such stretch or its moment does not
// fall within the calendar (years 0000 to 9999).
std::optional<WallSeconds> readTime(std::string_view text);

// The wall seconds of a text that is exactly YYYY-MM-DDTHH:MM:SS, a final "Z" allowed, with
// every field in its range (no February 30, no hour 24): the form weeks from the server must
// have, since a text read loosely would put the airing an hour or days off. Nothing otherwise.
std::optional<WallSeconds> readExactTime(std::string_view text);

// The moment in the store's own form, YYYY-MM-DDTHH:MM:SSZ.
std::string timeText(WallSeconds moment);

// 00:00:00 of the text's date, and of the date after it.
std::optional<WallSeconds> readDate(std::string_view text);
std::optional<WallSeconds> readNextDate(std::string_view text);

// A whole number of seconds written as digits only, as the ad break offsets and the airing
// length are stored; nothing for other text or a span longer than the calendar.
std::optional<WallSeconds> readSeconds(std::string_view text);

// The time text of the fields carried over into range, with seconds "00"; nothing when the
// moment does not fall within the calendar.
std::optional<std::string> writeTime(std::int64_t year, std::int64_t month, std::int64_t day,
                                     std::int64_t hour, std::int64_t minute);

// The reward box's airing label, such as "08/30 (六) 下午 06:00".
std::string showTimeLabel(WallSeconds start);
std::optional<std::string> showTimeLabel(std::string_view text);

// "YYYY/MM/DD", the way the check-in period is written.
std::string dateText(WallSeconds moment);

// "YYYY-MM-DD HH:MM:SS", the way the state dump shows the clock.
std::string clockText(WallSeconds moment);

}  // namespace app::mod_schedule
