#include "server/week_announcement.h"

#include "app/taipei_clock.h"
#include "platform/core/civil_calendar.h"

namespace server {

namespace {

constexpr WallSeconds kDay = 86400;
constexpr WallSeconds kHour = 3600;

nlohmann::json group(WallSeconds premiere, WallSeconds rebroadcast1, WallSeconds rebroadcast2) {
  return {{"premiere_time", taipeiTimeText(premiere)},
          {"rebroadcast1_time", taipeiTimeText(rebroadcast1)},
          {"rebroadcast2_time", taipeiTimeText(rebroadcast2)},
          {"advertising1_time", 720},
          {"advertising2_time", 1440},
          {"advertising3_time", 2160},
          {"advertising4_time", 2880},
          {"TVshow_time", 3600}};
}

}  // namespace

WallSeconds broadcastSaturday(WallSeconds now) {
  const WallSeconds yesterday = taipeiMidnight(now) - kDay;
  const int weekday = platform::weekdayOf(yesterday + app::taipei.offsetSeconds);
  return yesterday + (6 - weekday) * kDay;
}

nlohmann::json automaticWeek(WallSeconds now) {
  const WallSeconds saturday = broadcastSaturday(now);
  return group(saturday + 18 * kHour, saturday + kDay + 10 * kHour, saturday + kDay + 18 * kHour);
}

nlohmann::json brokenWeek(WallSeconds now) {
  const WallSeconds saturday = broadcastSaturday(now);
  return group(saturday + 18 * kHour, saturday + 10 * kHour, saturday + kDay + 18 * kHour);
}

nlohmann::json withWeek(nlohmann::json document, const WeekAnnouncement& announcement,
                        WallSeconds now) {
  if (!document.is_object()) document = nlohmann::json::object();
  switch (announcement.mode) {
    case WeekAnnouncement::Mode::automatic:
      document["schedule"] = automaticWeek(now);
      break;
    case WeekAnnouncement::Mode::fixed:
      document["schedule"] = announcement.group;
      break;
    case WeekAnnouncement::Mode::off:
      document.erase("schedule");
      break;
  }
  return document;
}

std::string_view weekModeName(WeekAnnouncement::Mode mode) {
  switch (mode) {
    case WeekAnnouncement::Mode::automatic:
      return "automatic";
    case WeekAnnouncement::Mode::fixed:
      return "fixed";
    case WeekAnnouncement::Mode::off:
      break;
  }
  return "off";
}

}  // namespace server
