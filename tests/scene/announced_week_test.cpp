// The home scene takes the week the server announces, keeps it when a broken one follows, and
// leaves a schedule set in the schedule editor alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/app.h"
#include "app/module/mod_schedule.h"
#include "app/module/mod_schedule_week.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"
#include "home_server_fixture.h"

namespace app {
namespace {

using Mode = server::WeekAnnouncement::Mode;

// Each test changes what the server announces while the app runs, lets time pass with wait, then
// reads what the app has stored.
class AnnouncedWeek : public ::testing::Test {
 protected:
  static constexpr const char* now = "2026-12-24 10:00:00";  // a Thursday

  void SetUp() override {
    server.write("dataversion.json", R"({"activity_version": 1, "news_version": 1, "mode": "F"})");
    server.start();
    // AppFixture points the app at an address where nothing listens unless ZOLBI_SERVER_URL is
    // already set, so the server has to start first.
    app.emplace(testing::AppOptions{.now = now});
  }

  // An empty optional equals no string, so a missing key fails the comparisons below.
  std::optional<std::string> stored(const char* key) {
    return appOf(app->engine()).preference.getString(key);
  }
  bool consoleSays(const std::string& start) {
    const auto& lines = app->engine().system().console();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.starts_with(start); });
  }

  // Declared before app, so it is destroyed after it and outlives the running app. Both clocks
  // start from the same moment.
  testing::ContentServerFixture server{*platform::readMoment(now, app::taipei)};
  std::optional<testing::AppFixture> app;  // started once the server listens
};

TEST_F(AnnouncedWeek, NoGroupKeepsTheBuiltInWeek) {
  app->driver->wait(500);
  EXPECT_EQ(stored("premiere_time"), "2014-08-30T18:00:00Z");
}

TEST_F(AnnouncedWeek, TheServersWeekOpensTheCheckInAndABrokenOneLeavesItInPlace) {
  server.server().setWeek({.mode = Mode::automatic, .group = {}});
  app->driver->wait(4500);
  // The Saturday after the Thursday in now; the rebroadcast below falls on the Sunday.
  EXPECT_EQ(stored("premiere_time"), "2026-12-26T18:00:00Z");
  EXPECT_EQ(stored("rebroadcast2_time"), "2026-12-27T18:00:00Z");
  EXPECT_EQ(stored("advertising1_time"), "720");
  auto schedule = appOf(app->engine()).schedule();
  const auto day = schedule.checkInDay(schedule.taipeiNow());
  EXPECT_EQ(day.state, mod_schedule::CheckInDay::State::day);
  EXPECT_EQ(day.day, 20);

  server.server().setWeek({.mode = Mode::fixed, .group = server::brokenWeek(0)});
  app->driver->wait(4000);
  EXPECT_EQ(stored("premiere_time"), "2026-12-26T18:00:00Z");
  // Still the automatic week's value: the broken week is refused as a whole, not field by field.
  EXPECT_EQ(stored("rebroadcast1_time"), "2026-12-27T10:00:00Z");
  EXPECT_TRUE(consoleSays("Schedule from the server ignored: rebroadcast1_time"));
}

TEST_F(AnnouncedWeek, AnEditorsScheduleHoldsUntilHandedBackToTheServer) {
  auto& store = appOf(app->engine()).preference;
  // 19 December matches neither the built-in premiere nor the announced 26 December, so the stored
  // value shows which source won.
  store.save(
      {{"premiere_time", "2026-12-19T18:00:00Z"}, {mod_schedule::scheduleByEditorKey, true}});
  server.server().setWeek({.mode = Mode::automatic, .group = {}});
  // About twice the wait that lets an announced week arrive in the other test.
  app->driver->wait(8500);
  EXPECT_EQ(stored("premiere_time"), "2026-12-19T18:00:00Z");

  // Only the flag changes; the server still announces the same week.
  store.save(mod_schedule::scheduleByEditorKey, false);
  app->driver->wait(4000);
  EXPECT_EQ(stored("premiere_time"), "2026-12-26T18:00:00Z");
}

}  // namespace
}  // namespace app
