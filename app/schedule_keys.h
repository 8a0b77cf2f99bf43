// The broadcast week's settings as the app stores them and the content server announces
// them: the three airings' start keys, the four ad breaks' keys and the show's length key,
// with the ad breaks and length a week has when nobody sets others. Header only, so the
// content server stand-in speaks the same names.
#pragma once

#include <array>
#include <cstdint>

namespace app::schedule_keys {

inline constexpr std::array<const char*, 3> airingStarts{"premiere_time", "rebroadcast1_time",
                                                         "rebroadcast2_time"};
inline constexpr std::array<const char*, 4> adBreaks{"advertising1_time", "advertising2_time",
                                                     "advertising3_time", "advertising4_time"};
inline constexpr const char* showLength = "TVshow_time";

// Seconds after an airing's start: a break every twelve minutes of an hour-long show.
inline constexpr std::array<std::int64_t, 4> defaultAdBreaks{720, 1440, 2160, 2880};
inline constexpr std::int64_t defaultShowLength = 3600;

}  // namespace app::schedule_keys
