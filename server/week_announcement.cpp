/*
 * Works out the times of a broadcast week and writes them as a JSON group into the data versions
 * document, or takes the group out. The week is chosen from the clock value passed in, the
 * rebroadcasts follow from the premiere, and the mode of the announcement decides which group the
 * document gets. Nothing is kept between calls, so in automatic mode the answer moves to the next
 * week by itself.
 */
#include "server/week_announcement.h"

#include "app/schedule_keys.h"
#include "app/taipei_clock.h"
#include "platform/core/civil_calendar.h"

namespace server {

namespace {

constexpr WallSeconds kDay = 86400;
constexpr WallSeconds kHour = 3600;
constexpr WallSeconds kPremiereHour = 18 * kHour;
constexpr WallSeconds kRebroadcast1 = 16 * kHour;  // after the premiere
constexpr WallSeconds kRebroadcast2 = 24 * kHour;
constexpr WallSeconds kShowLength = app::schedule_keys::defaultShowLength;

nlohmann::json group(WallSeconds premiere, WallSeconds rebroadcast1, WallSeconds rebroadcast2) {
  return {{app::schedule_keys::airingStarts[0], taipeiTimeText(premiere)},
          {app::schedule_keys::airingStarts[1], taipeiTimeText(rebroadcast1)},
          {app::schedule_keys::airingStarts[2], taipeiTimeText(rebroadcast2)},
          {app::schedule_keys::adBreaks[0], app::schedule_keys::defaultAdBreaks[0]},
          {app::schedule_keys::adBreaks[1], app::schedule_keys::defaultAdBreaks[1]},
          {app::schedule_keys::adBreaks[2], app::schedule_keys::defaultAdBreaks[2]},
          {app::schedule_keys::adBreaks[3], app::schedule_keys::defaultAdBreaks[3]},
          {app::schedule_keys::showLength, app::schedule_keys::defaultShowLength}};
}

}  // namespace

WallSeconds broadcastSaturday(WallSeconds now) {
  // Counting from yesterday lets a Sunday find the Saturday just past (6 - 6 = 0 days on), while a
  // Monday, with yesterday a Sunday (0), gets the one 6 days after that Sunday.
  const WallSeconds yesterday = taipeiMidnight(now) - kDay;
  // Taipei midnight is 16:00 UTC of the day before, so without the offset the weekday would be one
  // too early.
  const int weekday = platform::weekdayOf(yesterday + app::taipei.offsetSeconds);
  const WallSeconds saturday = yesterday + (6 - weekday) * kDay;
  const WallSeconds lastAiringEnd = saturday + kPremiereHour + kRebroadcast2 + kShowLength;
  return now < lastAiringEnd ? saturday : saturday + 7 * kDay;
}

nlohmann::json automaticWeek(WallSeconds now) {
  return weekFrom(broadcastSaturday(now) + kPremiereHour);
}

nlohmann::json weekFrom(WallSeconds premiere) {
  return group(premiere, premiere + kRebroadcast1, premiere + kRebroadcast2);
}

nlohmann::json brokenWeek(WallSeconds now) {
  const WallSeconds saturday = broadcastSaturday(now);
  // Rebroadcast 1 falls on Saturday 10:00, eight hours before the premiere; the other two times
  // are those of a regular week.
  return group(saturday + kPremiereHour, saturday + 10 * kHour, saturday + kDay + kPremiereHour);
}

nlohmann::json withWeek(nlohmann::json document, const WeekAnnouncement& announcement,
                        WallSeconds now) {
  // Both the assignment by key and the erase below throw on an array or a plain value, so such a
  // document is replaced by an empty object.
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
