// A new week rolls the season: the finished season goes to the history and the tables start
// afresh. A kill after any number of the roll's files has been renamed into place leaves, once
// the app starts again, either the old season whole or the new one whole.
#include <gtest/gtest.h>

#include <cerrno>

#include "app/module/mod_schedule_text.h"
#include "app/module/mod_season.h"
#include "platform/core/write_hook.h"
#include "tests/unit/preference_test_folders.h"

namespace {

using app::Preference;
using app::StoredTable;
using app::StoredValue;
using test_support::AppRun;
using test_support::TestFolders;

namespace mod_season = app::mod_season;

// Plants a played season in a fresh store, lets takeWeek work out the writes of a roll and
// saveInOrder carry them out, then reads the store back. The kill test cuts those writes off
// through a write hook and opens the same folders a second time, where settleRoll runs after the
// load and before anything is checked. Each airing here is exactly seven days after the one
// storeLastSeason plants; tests that need other weeks change a copy.
const app::mod_schedule::Week nextWeek{
    .airingStarts = {"2026-12-26T18:00:00", "2026-12-27T10:00:00", "2026-12-27T18:00:00"},
    .adBreaks = {720, 1440, 2160, 2880},
    .showLength = 3600};

StoredValue allPassed() {
  const StoredValue row = StoredValue::list({1, 1, 1, 1});
  return StoredValue::list({row, row, row});
}

// Last week's season, played: every game passed, three check-ins and their lottery entry.
void storeLastSeason(Preference& store) {
  std::vector<StoredValue> days(21, false);
  days[0] = days[1] = days[2] = true;
  store.save({{"premiere_time", "2026-12-19T18:00:00Z"},
              {"rebroadcast1_time", "2026-12-20T10:00:00Z"},
              {"rebroadcast2_time", "2026-12-20T18:00:00Z"},
              {"game_table", allPassed()},
              {"checkIn_table", StoredValue::list(days)},
              {"lottery_table", StoredValue::list({true, false, false, false})}});
}

// A process killed once `renames` files have taken their names: nothing after reaches the disk.
class KillAfterRenames : public platform::WriteHook {
 public:
  // Registers this very object as the hook, which is why it can't be copied and why the destructor
  // has to take it out again.
  explicit KillAfterRenames(int renames) : left_(renames) { platform::setWriteHook(this); }
  ~KillAfterRenames() override { platform::setWriteHook(nullptr); }
  KillAfterRenames(const KillAfterRenames&) = delete;
  KillAfterRenames& operator=(const KillAfterRenames&) = delete;

  int step(platform::WriteStepCall& call) override {
    // With `renames` at 2, two named steps pass and bring the count to 0; the next step of
    // whatever kind gets EIO, and so does each one after it. At 0 the first step is already
    // refused.
    if (left_ == 0) {
      struck_ = true;
      return EIO;
    }
    if (call.step == platform::WriteStep::named) --left_;
    return 0;
  }
  bool struck() const { return struck_; }

 private:
  int left_;
  bool struck_ = false;
};

std::size_t historySize(Preference& store) {
  const auto history = store.getTable(mod_season::historyKey);
  return history ? history->size() : 0;
}

TEST(SeasonRoll, ANewDateMovesTheSeasonToTheHistoryAndTheSameDateKeepsIt) {
  TestFolders folders;
  AppRun run(folders);
  storeLastSeason(run.store);
  run.store.saveInOrder(mod_season::takeWeek(run.store, nextWeek));
  EXPECT_EQ(run.store.getValue("game_table"), run.store.system("game_table"));
  EXPECT_EQ(run.store.getValue("lottery_table"), run.store.system("lottery_table"));
  ASSERT_EQ(historySize(run.store), 1u);
  const StoredValue finished = run.store.getTable(mod_season::historyKey)->at(1.0);
  EXPECT_EQ(finished.table().at(std::string("premiere_time")), StoredValue("2026-12-19T18:00:00Z"));
  EXPECT_EQ(finished.table().at(std::string("game_table")), allPassed());
  EXPECT_FALSE(finished.table().contains(std::string("rolling_to")));

  // A played game makes a wrong second roll visible: it would put game_table back to the system
  // value and lengthen the history to 2.
  run.store.save("game_table", allPassed());
  app::mod_schedule::Week corrected = nextWeek;
  // Only the hours move, 18:00 to 19:00 and 10:00 to 11:00, on unchanged dates: the new times are
  // stored but the season goes on.
  corrected.airingStarts[0] = "2026-12-26T19:00:00";
  corrected.airingStarts[1] = "2026-12-27T11:00:00";
  run.store.saveInOrder(mod_season::takeWeek(run.store, corrected));
  EXPECT_EQ(run.store.getValue("premiere_time"), StoredValue("2026-12-26T19:00:00Z"));
  EXPECT_EQ(run.store.getValue("game_table"), allPassed());
  EXPECT_EQ(historySize(run.store), 1u);
}

TEST(SeasonRoll, TheHistoryKeepsTheNewest52Seasons) {
  using app::mod_schedule::timeText;
  constexpr app::mod_schedule::WallSeconds week = 7 * 86400;
  const auto first = *app::mod_schedule::readExactTime(nextWeek.airingStarts[0]);
  TestFolders folders;
  AppRun run(folders);
  for (int taken = 0; taken < 54; ++taken) {
    app::mod_schedule::Week later = nextWeek;
    for (auto& start : later.airingStarts) {
      start = timeText(*app::mod_schedule::readExactTime(start) + taken * week);
    }
    run.store.saveInOrder(mod_season::takeWeek(run.store, later));
  }
  // The built-in season and the first 53 weeks have finished; the 52 newest are kept.
  ASSERT_EQ(historySize(run.store), mod_season::historyLength);
  // Counting weeks from 0, week 53 is still running, so entry 1, the newest, is week 52 and entry
  // 52 is week 1. The built-in season and week 0 are the two of 54 that dropped out.
  const StoredValue history(*run.store.getTable(mod_season::historyKey));
  EXPECT_EQ(history.at(1.0)->table().at(std::string("premiere_time")),
            StoredValue(timeText(first + 52 * week)));
  EXPECT_EQ(history.at(52.0)->table().at(std::string("premiere_time")),
            StoredValue(timeText(first + week)));
}

TEST(SeasonRoll, AKillAtAnyFileLeavesTheOldSeasonOrTheNewOneWhole) {
  bool sawOld = false;
  bool sawNew = false;
  for (int renames = 0;; ++renames) {
    SCOPED_TRACE(testing::Message() << "killed after " << renames << " renamed files");
    TestFolders folders;
    bool struck = false;
    {
      AppRun run(folders);
      storeLastSeason(run.store);
      // Worked out before the hook goes in, so that the planted season's files don't count as
      // renames of the roll.
      const Preference::Ordered writes = mod_season::takeWeek(run.store, nextWeek);
      KillAfterRenames kill(renames);
      run.store.saveInOrder(writes);
      // Read while the hook lives; the end of the block then removes it, so the restarted store
      // can write again.
      struck = kill.struck();
    }
    AppRun restarted(folders);
    mod_season::settleRoll(restarted.store);
    Preference& store = restarted.store;
    const std::string premiere = store.getText("premiere_time");
    // The premiere picks which season is expected, and the other keys read here have to agree with
    // it, so a mix of the two fails in either branch.
    if (premiere == "2026-12-19T18:00:00Z") {
      sawOld = true;
      EXPECT_EQ(store.getText("rebroadcast2_time"), "2026-12-20T18:00:00Z");
      EXPECT_EQ(store.getValue("game_table"), allPassed());
      EXPECT_EQ(store.getFlags<4>("lottery_table")[0], true);
      EXPECT_EQ(store.getFlags<21>("checkIn_table")[2], true);
      EXPECT_EQ(historySize(store), 0u);
    } else {
      sawNew = true;
      EXPECT_EQ(premiere, "2026-12-26T18:00:00Z");
      EXPECT_EQ(store.getText("rebroadcast2_time"), "2026-12-27T18:00:00Z");
      EXPECT_EQ(store.getValue("game_table"), store.system("game_table"));
      EXPECT_EQ(store.getValue("checkIn_table"), store.system("checkIn_table"));
      EXPECT_EQ(store.getValue("lottery_table"), store.system("lottery_table"));
      ASSERT_EQ(historySize(store), 1u);
      const StoredTable finished = store.getTable(mod_season::historyKey)->at(1.0).table();
      EXPECT_EQ(finished.at(std::string("game_table")), allPassed());
      EXPECT_FALSE(finished.contains(std::string("rolling_to")));
    }
    if (!struck) break;
  }
  // Without these, a hook that struck too early each time, or not at all, would pass. Round 0 lets
  // no file through and the last round is not struck, so both seasons should turn up.
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
}

}  // namespace
