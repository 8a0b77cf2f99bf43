// The broadcast week the stand-in announces in the data versions answer (the group
// `schedule`): by default this week's Saturday 18:00 premiere and Sunday 10:00 and 18:00
// rebroadcasts, recomputed from the server's clock at every answer.
#pragma once

#include <nlohmann/json.hpp>

#include "server/time_text.h"

namespace server {

struct WeekAnnouncement {
  enum class Mode { automatic, off, fixed };
  Mode mode = Mode::off;
  nlohmann::json group;  // while fixed: the group as given (relative times are filled in)
};

// 00:00 Taipei time, as UTC seconds, of this broadcast week's Saturday: the coming Saturday,
// today on a Saturday, and yesterday on a Sunday until its last airing (18:00, 60 minutes) has
// ended, so that Sunday's rebroadcasts still count; from then on the next Saturday, so that
// the app rolls over to the next season.
WallSeconds broadcastSaturday(WallSeconds now);

// The group of this broadcast week, with the usual ad breaks and a 60-minute airing.
nlohmann::json automaticWeek(WallSeconds now);
// The group of a week whose premiere is at `premiere`, with the rebroadcasts 16 and 24 hours
// after it as in every week (Saturday 18:00, Sunday 10:00 and 18:00).
nlohmann::json weekFrom(WallSeconds premiere);
// A group the app must refuse: rebroadcast 1 before the premiere.
nlohmann::json brokenWeek(WallSeconds now);

// The data versions document with the group the announcement says, or without any.
nlohmann::json withWeek(nlohmann::json document, const WeekAnnouncement& announcement,
                        WallSeconds now);

std::string_view weekModeName(WeekAnnouncement::Mode mode);

}  // namespace server
