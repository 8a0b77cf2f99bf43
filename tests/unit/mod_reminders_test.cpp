// The reminders a season wants: ten minutes before each airing still to come, and 19:00 on
// each check-in day still to come whose task is not done.
#include "app/module/mod_reminders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/taipei_clock.h"
#include "platform/core/civil_time.h"
#include "tests/unit/preference_test_folders.h"

namespace app::mod_reminders {
namespace {

// Checks which reminders `seasonReminders` gives for a moment in the season and a set of finished
// check-in days. Each row's Taipei time is turned into UTC and becomes the fixed clock of a
// `Schedule` on fresh folders, while the finished days go into a `CheckInTable`. The ids that come
// back must match in number and order. A separate test covers the wording and the case where the
// schedule's clock and the system's differ.
struct SeasonCase {
  const char* name;
  const char* now;  // Taipei; the built-in week: check-in Aug 9 to 29, airings Aug 30 and 31
  std::vector<int> daysDone;
  std::vector<std::string> expected;  // ids, earliest first
};

// Both ends are included, so 5 to 21 gives 17 ids.
std::vector<std::string> checkInDays(int from, int to) {
  std::vector<std::string> ids;
  for (int day = from; day <= to; ++day) ids.push_back("checkIn" + std::to_string(day));
  return ids;
}

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

const std::vector<std::string> airings = {"airing1", "airing2", "airing3"};

class SeasonRemindersTest : public testing::TestWithParam<SeasonCase> {};

TEST_P(SeasonRemindersTest, AreTheAiringsAndTheCheckInDaysStillToCome) {
  test_support::TestFolders folders;
  test_support::AppRun run(folders);
  // The text is read as Taipei time, eight hours ahead of UTC: 19:00 there is 11:00 UTC. The
  // result is used unchecked, so a new row needs a time that `readMoment` accepts.
  const std::int64_t utc = *platform::readMoment(GetParam().now, app::taipei);
  const mod_schedule::Schedule schedule(run.store, [utc] { return utc; });
  CheckInTable days;
  for (int day : GetParam().daysDone) days.record(day);
  std::vector<std::string> ids;
  // The last argument is the system's time. Here it equals the schedule's, so the reminders come
  // back unshifted.
  for (const auto& reminder : seasonReminders(schedule, days, schedule.taipeiNow(), utc)) {
    ids.push_back(reminder.id);
    EXPECT_GT(reminder.utc, utc) << reminder.id << " is set in the past";
  }
  EXPECT_EQ(ids, GetParam().expected);
}

// Day 5 is August 13. Its reminder is still wanted at 18:59:59 but gone at 19:00 exactly, since a
// reminder must lie strictly ahead; the first airing's drops out at 17:50 in the same way. A day
// finished ahead is left out wherever it falls: with 5, 7 and 21 done, 6 and 8 to 20 remain.
INSTANTIATE_TEST_SUITE_P(
    Moments, SeasonRemindersTest,
    testing::Values(
        SeasonCase{"BeforeTheCheckIn", "2014-08-01 12:00", {}, joined(checkInDays(1, 21), airings)},
        SeasonCase{"DayFiveNotDone",
                   "2014-08-13 18:59:59",
                   {1, 2, 3, 4},
                   joined(checkInDays(5, 21), airings)},
        SeasonCase{"DayFiveDone",
                   "2014-08-13 18:00",
                   {1, 2, 3, 4, 5},
                   joined(checkInDays(6, 21), airings)},
        SeasonCase{"LaterDaysDoneAhead",
                   "2014-08-13 18:00",
                   {5, 7, 21},
                   joined({"checkIn6"}, joined(checkInDays(8, 20), airings))},
        SeasonCase{"AtSevenOnDayFive", "2014-08-13 19:00", {}, joined(checkInDays(6, 21), airings)},
        SeasonCase{"PremiereDay", "2014-08-30 17:49:59", {}, airings},
        SeasonCase{"AtTheFirstReminder", "2014-08-30 17:50", {}, {"airing2", "airing3"}},
        SeasonCase{"BetweenTheRebroadcasts", "2014-08-31 12:00", {}, {"airing3"}},
        SeasonCase{"AfterTheSeason", "2014-08-31 17:50", {}, {}}),
    [](const testing::TestParamInfo<SeasonCase>& row) { return std::string(row.param.name); });

TEST(SeasonReminders, TellTheShowAndTheCheckInInTheirOwnWordsOnTheSystemsClock) {
  test_support::TestFolders folders;
  test_support::AppRun run(folders);
  const std::int64_t utc = *platform::readMoment("2014-08-29 12:00", app::taipei);
  const mod_schedule::Schedule schedule(run.store, [utc] { return utc; });
  // The schedule's clock runs 60 seconds ahead of the system's: the reminders keep to the
  // schedule's moments, told on the system's clock.
  const auto reminders = seasonReminders(schedule, CheckInTable{}, schedule.taipeiNow(), utc - 60);
  // August 29 is day 21, and at noon its 19:00 reminder is still ahead; with the three airings
  // that makes four. The test stops here on any other count, because the lines below index into
  // the list.
  ASSERT_EQ(reminders.size(), 4u);
  // The system's clock shows 18:59:00 when the schedule's reaches 19:00, so the reminder is set 60
  // seconds earlier to fire at the right moment.
  EXPECT_EQ(reminders[0].utc, *platform::readMoment("2014-08-29 19:00", app::taipei) - 60);
  EXPECT_EQ(reminders[0].title, "打卡點點名");
  EXPECT_EQ(reminders[0].text, "今天的打卡任務還在等你喔！");
  EXPECT_EQ(reminders[1].utc, *platform::readMoment("2014-08-30 17:50", app::taipei) - 60);
  EXPECT_EQ(reminders[1].title, "佐比週末秀");
  EXPECT_EQ(reminders[1].text, "10 分鐘後開播！看節目時一起玩遊戲吧！");
}

}  // namespace
}  // namespace app::mod_reminders
