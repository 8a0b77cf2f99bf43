// The broadcast week the stand-in announces in the data versions answer, and the operator's
// control of it.
#include <nlohmann/json.hpp>

#include "server/time_text.h"
#include "server/week_announcement.h"
#include "server_fixture.h"

namespace server {
namespace {

using nlohmann::json;

// The switch comes at Sunday 19:00, when the 18:00 rebroadcast has run its 3600 seconds. From then
// on the answer is the coming Saturday, even across the end of the year.
TEST(BroadcastWeek, IsThisWeeksSaturdayUntilSundaysLastAiringHasEnded) {
  struct Row {
    const char* now;
    const char* saturday;
  } rows[] = {
      {"2026-12-24T12:00:00", "2026-12-26T00:00:00"},  // Thursday
      {"2026-12-25T23:59:59", "2026-12-26T00:00:00"},  // Friday
      {"2026-12-26T00:00:00", "2026-12-26T00:00:00"},  // Saturday
      {"2026-12-27T18:59:59", "2026-12-26T00:00:00"},  // Sunday: the rebroadcasts still count
      {"2026-12-27T19:00:00", "2027-01-02T00:00:00"},  // the last airing ended: next week
      {"2026-12-28T00:00:00", "2027-01-02T00:00:00"},  // Monday
      {"1970-01-01T00:00:00", "1970-01-03T00:00:00"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(taipeiTimeText(broadcastSaturday(*readTaipeiTimeText(row.now))), row.saturday)
        << row.now;
  }
}

class WeekAdminTest : public ServerTest {
 protected:
  // Posts to the operator's endpoint but returns what the apps are then served, so the tests check
  // the effect and not the operator's answer. The checks are EXPECT because ASSERT cannot be used
  // in a function that returns a value.
  json schedule(const json& arguments) {
    auto answer = post("/admin/api/schedule", arguments.dump(), "application/json");
    EXPECT_TRUE(answer);
    if (answer) {
      EXPECT_EQ(answer->status, 200) << answer->body;
    }
    return served();
  }
  // Parsing is told not to throw: a malformed body gives a discarded value and a missing answer a
  // null one.
  json served() {
    auto answer = get("/app/dataversion/list");
    return answer ? json::parse(answer->body, nullptr, false) : json();
  }
};

// The steps share one server and build on each other, so their order matters.
TEST_F(WeekAdminTest, TheOperatorAnnouncesThisWeekAnyWeekABrokenOneOrNone) {
  EXPECT_FALSE(served().contains("schedule")) << "an in-process server announces none unless asked";

  // The fixture's clock stands on Friday 2024-03-01.
  json week = schedule({{"on", true}})["schedule"];
  EXPECT_EQ(week["premiere_time"], "2024-03-02T18:00:00");
  EXPECT_EQ(week["rebroadcast1_time"], "2024-03-03T10:00:00");
  EXPECT_EQ(week["rebroadcast2_time"], "2024-03-03T18:00:00");
  EXPECT_EQ(week["advertising4_time"], 2880);
  EXPECT_EQ(week["TVshow_time"], 3600);

  // Only the posted fields change; the second rebroadcast keeps its Sunday 18:00.
  week = schedule({{"premiere_time", "now+1h"},
                   {"rebroadcast1_time", "2024-03-01T10:00:00"},
                   {"TVshow_time", 1800}})["schedule"];
  EXPECT_EQ(week["premiere_time"], "2024-03-01T01:30:00") << "relative times are filled in";
  EXPECT_EQ(week["rebroadcast1_time"], "2024-03-01T10:00:00");
  EXPECT_EQ(week["rebroadcast2_time"], "2024-03-03T18:00:00");
  EXPECT_EQ(week["TVshow_time"], 1800);
  // If now+1h were worked out again for each answer, it would read 02:30 here. The clock is put
  // back afterwards because the next step counts from 00:30.
  now_ += 3600;
  EXPECT_EQ(served()["schedule"]["premiere_time"], "2024-03-01T01:30:00")
      << "a relative time stands where it was set, not an hour ahead of every answer";
  now_ -= 3600;

  // Unlike premiere_time, premiere moves the whole week and keeps its spacing: the rebroadcasts
  // follow 16 and 24 hours after it, as Sunday 10:00 and 18:00 follow Saturday 18:00.
  week = schedule({{"premiere", "now+2d"}})["schedule"];
  EXPECT_EQ(week["premiere_time"], "2024-03-03T00:30:00") << "a whole week from the premiere on";
  EXPECT_EQ(week["rebroadcast1_time"], "2024-03-03T16:30:00");
  EXPECT_EQ(week["rebroadcast2_time"], "2024-03-04T00:30:00");
  auto refused = post("/admin/api/schedule", R"({"premiere":"next week"})", "application/json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);

  week = schedule({{"broken", true}})["schedule"];
  // The texts have a fixed width with the largest unit first, so comparing them as strings
  // compares the times.
  EXPECT_LT(week["rebroadcast1_time"].get<std::string>(), week["premiere_time"].get<std::string>());

  EXPECT_FALSE(schedule({{"on", false}}).contains("schedule"));
  // Announced again so that the reset has something to take away.
  schedule({{"on", true}});
  server_->reset();
  EXPECT_FALSE(served().contains("schedule")) << "reset goes back to the configured announcement";
}

TEST_F(WeekAdminTest, AnOffsetThatIsNotWholeSecondsIsRefused) {
  auto answer = post("/admin/api/schedule", R"({"advertising1_time":"soon"})", "application/json");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 400);
  EXPECT_FALSE(served().contains("schedule"));
}

}  // namespace
}  // namespace server
