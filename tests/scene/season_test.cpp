// Weeks from the server and the season's record: only a premiere on a new date starts a fresh
// record, with the finished one kept in the history.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "app/app.h"
#include "app/module/mod_schedule_week.h"
#include "app/module/mod_season.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"
#include "home_server_fixture.h"

namespace app {
namespace {

using Mode = server::WeekAnnouncement::Mode;

// Each row stores a season with a full game record, lets the server announce a week, and runs the
// app long enough to fetch it. The test then checks whether the record was reset and archived or
// left alone. The app and the server are given the same moment, so both work out the week from one
// date.
constexpr const char* now = "2026-12-24 10:00:00";  // a Thursday; the server's week: Dec 26-27

struct WeekChange {
  const char* name;
  const char* storedPremiere;  // the season the store holds
  // Stored under the editor's key; when true, even a new premiere date leaves the record alone.
  bool setInEditor;
  server::WeekAnnouncement announced;
  bool rolls;
};

// Names the row in a failing test's message.
void PrintTo(const WeekChange& change, std::ostream* out) {
  *out << change.name;
}

class SeasonWeekChange : public ::testing::TestWithParam<WeekChange> {};

// Three rows of four ones, a table unlike the default, so a kept record can be told from a reset
// one.
StoredValue allPassed() {
  const StoredValue row = StoredValue::list({1, 1, 1, 1});
  return StoredValue::list({row, row, row});
}

TEST_P(SeasonWeekChange, RollsTheRecordOnlyForANewDate) {
  const WeekChange& change = GetParam();
  testing::ContentServerFixture server{*platform::readMoment(now, app::taipei)};
  server.write("dataversion.json", R"({"activity_version": 1, "news_version": 1, "mode": "F"})");
  server.start();
  testing::AppFixture app(testing::AppOptions{.now = now});
  Preference& store = appOf(app.engine()).preference;
  // The old season must be in the store before the wait below, since the announced premiere is
  // compared with it.
  store.save({{"premiere_time", change.storedPremiere},
              {"game_table", allPassed()},
              {"lottery_table", StoredValue::list({true, false, false, false})},
              {mod_schedule::scheduleByEditorKey, change.setInEditor}});
  server.server().setWeek(change.announced);
  app.driver->wait(4500);

  const std::optional<StoredTable> history = store.getTable(mod_season::historyKey);
  if (change.rolls) {
    EXPECT_EQ(store.getValue("game_table"), store.system("game_table"));
    EXPECT_EQ(store.getValue("lottery_table"), store.system("lottery_table"));
    ASSERT_TRUE(history && history->size() == 1);
    // Stored lists are keyed by number from 1, so this is the first and only finished season.
    const StoredTable& finished = history->at(1.0).table();
    EXPECT_EQ(finished.at(std::string("premiere_time")), StoredValue(change.storedPremiere));
    EXPECT_EQ(finished.at(std::string("game_table")), allPassed());
  } else {
    EXPECT_EQ(store.getValue("game_table"), allPassed());
    EXPECT_FALSE(history.has_value());
  }
}

const server::WeekAnnouncement thisWeek{.mode = Mode::automatic, .group = {}};

// The automatic week has its premiere on December 26. A stored December 19 is therefore a new date
// and rolls, while 20:00 on the 26th differs only in its hour and does not. The last two rows also
// store the 19th, but the editor's flag or a broken week stops the roll.
INSTANTIATE_TEST_SUITE_P(
    Weeks, SeasonWeekChange,
    ::testing::Values(
        WeekChange{"NewDate", "2026-12-19T18:00:00Z", false, thisWeek, true},
        WeekChange{"SameWeekAgain", "2026-12-26T18:00:00Z", false, thisWeek, false},
        WeekChange{"HourCorrectedOnTheSameDate", "2026-12-26T20:00:00Z", false, thisWeek, false},
        WeekChange{"EditorSetSchedule", "2026-12-19T18:00:00Z", true, thisWeek, false},
        WeekChange{"RefusedWeek",
                   "2026-12-19T18:00:00Z",
                   false,
                   {.mode = Mode::fixed,
                    .group = server::brokenWeek(*platform::readMoment(now, app::taipei))},
                   false}),
    [](const ::testing::TestParamInfo<WeekChange>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace app
