/*
 * Checks when timers fire, without an engine or a real clock. The tests play the clock themselves:
 * they pass the present time when they add a timer, and fireDue runs what is due by the time it is
 * given. Each timer belongs to an owner's token, and closing that owner drops it.
 */
#include "platform/core/timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct TimerCase {
  const char* name;
  Millis delay;
  int iterations;
  Millis runUntil;
  // The numbers handed to the callback, which count its calls from 1.
  std::vector<int> expectedCounts;
};

TEST(Timers, FireOnTheirDueTimesAndTheirNumberOfTimes) {
  const TimerCase cases[] = {
      {"one-off fires once", 100, 1, 1000, {1}},
      {"not yet due", 100, 1, 99, {}},
      {"three times", 100, 3, 1000, {1, 2, 3}},
      {"forever keeps going", 100, Timers::forever, 450, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    Timers timers;
    Scope owner;
    std::vector<int> counts;
    timers.every(
        0, c.delay, c.iterations, [&](int n) { counts.push_back(n); }, owner.token());
    // Time moves in steps of 10, so the row that ends at 99 last looks at 90. The endless timer
    // fires at 100, 200, 300 and 400 before 450.
    for (Millis t = 0; t <= c.runUntil; t += 10) timers.fireDue(t);
    EXPECT_EQ(counts, c.expectedCounts) << c.name;
  }
}

TEST(Timers, FireInDueOrderWhenSeveralAreLate) {
  Timers timers;
  std::string order;
  timers.after(
      0, 300, [&] { order += "c"; }, appToken());
  timers.after(
      0, 100, [&] { order += "a"; }, appToken());
  timers.after(
      0, 200, [&] { order += "b"; }, appToken());
  // All three are late at once and were added in the order c, a, b, so only sorting by due time
  // gives "abc".
  timers.fireDue(1000);
  EXPECT_EQ(order, "abc");
}

TEST(Timers, HandlesAreSafeToCancelTwiceAndAfterFiring) {
  Timers timers;
  int fired = 0;
  TimerHandle handle = timers.after(
      0, 10, [&] { ++fired; }, appToken());
  timers.fireDue(10);
  timers.cancel(handle);
  timers.cancel(handle);
  TimerHandle other = timers.after(
      0, 10, [&] { ++fired; }, appToken());
  timers.cancel(other);
  timers.cancel(other);
  timers.fireDue(100);
  EXPECT_EQ(fired, 1);
}

TEST(Timers, PauseKeepsTheTimeThatWasLeft) {
  Timers timers;
  std::vector<Millis> firedAt;
  Millis now = 0;
  // The callback reads now by reference, so the loops below have to advance this same variable for
  // the recorded time to be right.
  TimerHandle handle = timers.after(
      0, 100, [&] { firedAt.push_back(now); }, appToken());
  now = 60;
  timers.pause(handle, now);
  for (now = 60; now <= 500; now += 10) timers.fireDue(now);
  EXPECT_TRUE(firedAt.empty());
  now = 1000;
  // Paused at 60, the timer had 40 of its 100 ms left, so it fires at 1000 + 40.
  timers.resume(handle, now);
  for (; now <= 1100; now += 10) timers.fireDue(now);
  ASSERT_EQ(firedAt.size(), 1u);
  EXPECT_EQ(firedAt[0], 1040);
}

TEST(Timers, ClosingTheOwnerDropsItsTimers) {
  Timers timers;
  Scope owner;
  int fired = 0;
  TimerHandle handle = timers.after(
      0, 10, [&] { ++fired; }, owner.token());
  owner.close();
  timers.fireDue(100);
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(timers.active(handle));
  // The scope owns new timers after closing.
  timers.after(
      100, 10, [&] { ++fired; }, owner.token());
  timers.fireDue(200);
  EXPECT_EQ(fired, 1);
}

TEST(Timers, ATimerMayCancelAnotherThatIsAlsoDue) {
  Timers timers;
  int secondFired = 0;
  // Declared before the first timer, whose callback refers to it, and filled in before anything
  // fires. Both are due at 100; the one due at 10 runs first and cancels the other within the same
  // call.
  TimerHandle second;
  timers.after(
      0, 10, [&] { timers.cancel(second); }, appToken());
  second = timers.after(
      0, 20, [&] { ++secondFired; }, appToken());
  timers.fireDue(100);
  EXPECT_EQ(secondFired, 0);
}

}  // namespace
}  // namespace platform
