// The schedule's clock with trusted time on: the channel's time learnt from the answers' Dates
// and carried on the monotonic clock, whatever the phone's own clock does; and the offset a new
// run starts from.
#include "app/module/mod_schedule_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/unit/preference_test_folders.h"

namespace app::mod_schedule {
namespace {

// The channel's clock in these tests: 2014-08-09 10:00:00 Taipei at monotonic 0.
constexpr std::int64_t channelStart = 1407549600;
// The phone's clock, 10 minutes slow.
constexpr std::int64_t phoneSlow = -600;

// An answer that left the server `late` seconds before the phone read it, `ms` into the run.
struct Answer {
  platform::Millis ms;
  std::int64_t late = 0;
};

PhoneReading phoneAt(platform::Millis ms, std::int64_t phoneMoved = 0) {
  return {.utc = channelStart + phoneSlow + ms / 1000 + phoneMoved, .monotonic = ms};
}

TEST(TrustedTime, TheMedianOfTheLastAnswersHoldsAgainstOneThatIsOff) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    std::int64_t expectedOff;  // the clock's reading at 60 s, minus the channel's
  };
  const Case cases[] = {
      {"one answer", {{0}}, 0},
      {"a slow answer among good ones", {{0}, {4000}, {8000, 9}, {12000}}, 0},
      {"a Date a day ahead among good ones", {{0}, {4000}, {8000, -86400}, {12000}}, 0},
      {"a slow answer first, then good ones", {{0, 30}, {4000}, {8000}}, 0},
      // A server whose own clock was put right: once most of the last five agree, it holds.
      {"the server's clock set 5 minutes on",
       {{0}, {4000}, {8000, -300}, {12000, -300}, {16000, -300}},
       300},
      {"older answers leave the median",
       {{0, -300}, {4000, -300}, {8000, -300}, {12000}, {16000}, {20000}, {24000}},
       0},
  };
  for (const auto& c : cases) {
    TrustedTime clock;
    for (const Answer& answer : c.answers) {
      clock.answered(channelStart + answer.ms / 1000 - answer.late, phoneAt(answer.ms));
    }
    EXPECT_EQ(clock.utcNow(phoneAt(60000)), channelStart + 60 + c.expectedOff) << c.name;
  }
}

TEST(TrustedTime, APhoneClockMovedWhileRunningChangesNothing) {
  TrustedTime clock;
  EXPECT_EQ(clock.utcNow(phoneAt(0)), std::nullopt);
  clock.answered(channelStart, phoneAt(0));
  for (const std::int64_t moved : {86400LL, -86400LL, 7 * 86400LL, 3600LL}) {
    EXPECT_EQ(clock.utcNow(phoneAt(10000, moved)), channelStart + 10) << moved;
    // The next answer is measured against the moved phone clock and agrees.
    clock.answered(channelStart + 20, phoneAt(20000, moved));
    EXPECT_EQ(clock.utcNow(phoneAt(30000, moved)), channelStart + 30) << moved;
    clock = TrustedTime();
    clock.answered(channelStart, phoneAt(0));
  }
}

TEST(TrustedTime, TrustedWithinHoursOfAnAnswerOrWhileThePhonesClockHasNotJumped) {
  constexpr platform::Millis hour = 3600 * 1000;
  struct Case {
    const char* name;
    platform::Millis since;
    std::int64_t phoneMoved;
    bool trusted;
  };
  const Case cases[] = {
      {"just answered", 0, 0, true},
      {"a day moved, an hour after the answer", hour, 86400, true},
      {"a day moved, four hours after", 4 * hour, 86400, true},
      {"a day moved, five hours after", 5 * hour, 86400, false},
      {"set back an hour, five hours after", 5 * hour, -3600, false},
      {"not moved, two days after", 48 * hour, 0, true},
      {"drifted half a minute, two days after", 48 * hour, 30, true},
  };
  for (const auto& c : cases) {
    TrustedTime clock;
    clock.answered(channelStart, phoneAt(0));
    EXPECT_EQ(clock.trusted(phoneAt(c.since, c.phoneMoved)), c.trusted) << c.name;
  }
  EXPECT_FALSE(TrustedTime().trusted(phoneAt(0))) << "no answer yet";
}

// Runs of the app on one documents folder; each run's monotonic clock starts at 0.
class ScheduleClockTest : public testing::Test {
 protected:
  ScheduleClock& startRun(bool trustedTimeOn = true) {
    runs.clear();
    runs.emplace_back(folders);
    clock.emplace(
        runs.back().store, [this] { return phone; }, trustedTimeOn);
    return *clock;
  }

  test_support::TestFolders folders;
  std::vector<test_support::AppRun> runs;
  std::optional<ScheduleClock> clock;
  PhoneReading phone = phoneAt(0);
};

TEST_F(ScheduleClockTest, TheOffsetIsKeptOverARestartButNotTrusted) {
  startRun().answered(channelStart);
  EXPECT_EQ(clock->utcNow(), channelStart);
  EXPECT_TRUE(clock->trusted());

  // Hours later the app starts again, offline; the phone's clock still runs 10 minutes slow.
  phone = {.utc = channelStart + phoneSlow + 7200, .monotonic = 0};
  startRun();
  EXPECT_EQ(clock->offset(), -phoneSlow);
  EXPECT_EQ(clock->utcNow(), channelStart + 7200);
  EXPECT_FALSE(clock->trusted()) << "the phone's clock may have moved while the app was closed";
  clock->answered(channelStart + 7200);
  EXPECT_TRUE(clock->trusted());
}

TEST_F(ScheduleClockTest, AMissingDateOrADamagedStoredOffsetLeavesThePhonesClock) {
  startRun().answered(std::nullopt);
  EXPECT_EQ(clock->utcNow(), phone.utc);
  EXPECT_EQ(clock->offset(), std::nullopt);
  EXPECT_FALSE(clock->trusted());
  for (const StoredValue& damaged : {StoredValue(1e300), StoredValue("600"), StoredValue(true)}) {
    runs.back().store.save("clock_offset", damaged);
    startRun();
    EXPECT_EQ(clock->utcNow(), phone.utc);
  }
}

TEST_F(ScheduleClockTest, OffItIsThePhonesClockAndStoresNothing) {
  startRun(false).answered(channelStart + 3600);
  EXPECT_EQ(clock->utcNow(), phone.utc);
  EXPECT_TRUE(clock->trusted());
  EXPECT_FALSE(runs.back().store.getValue("clock_offset").has_value());
}

TEST_F(ScheduleClockTest, MovesAreNoticedButRunningOnIsNot) {
  std::vector<std::int64_t> moves;
  platform::Scope owner;
  auto watch = [&](ScheduleClock& watched) {
    moves.clear();
    watched.onMoved([&moves](std::int64_t by) { moves.push_back(by); }, owner.token());
    watched.utcNow();
  };

  watch(startRun(false));
  phone = phoneAt(60000);
  clock->utcNow();
  phone = phoneAt(61000, 86400);
  clock->utcNow();
  EXPECT_EQ(moves, std::vector<std::int64_t>{86400}) << "off: the phone's clock is the schedule's";

  phone = phoneAt(0);
  watch(startRun(true));
  clock->answered(channelStart);
  phone = phoneAt(60000, 86400);
  clock->utcNow();
  EXPECT_EQ(moves, std::vector<std::int64_t>{-phoneSlow}) << "on: only learning the channel's";
}

}  // namespace
}  // namespace app::mod_schedule
