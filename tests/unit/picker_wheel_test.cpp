// The picker wheel: a finger turns a column, a fast release runs it on, every motion ends on a
// whole row, and taps turn the tapped row to the middle.
#include "platform/core/picker_wheel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace platform {
namespace {

using testing::EngineFixture;

class Wheel : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<PickerColumn> columns = {{numbers(0, 59), 30, 100, TextAlign::center},
                                         {numbers(1, 12), 0, 80, TextAlign::right}};
    wheel = PickerWheel::create(*f.engine, {100, 200}, std::move(columns), {});
  }
  static std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> values;
    for (int n = from; n <= to; ++n) values.push_back(std::to_string(n));
    return values;
  }
  void touch(TouchPhase phase, double y, double x = 150) {
    f.engine->input().deliverTouch(TouchEvent{.touchId = 1, .phase = phase, .x = x, .y = y});
  }
  // A drag of `distance` units (positive: down) over `ms`, released `holdMs` after it stops.
  void drag(double distance, Millis ms, Millis holdMs = 0, double x = 150) {
    const double from = 310;
    touch(TouchPhase::began, from, x);
    for (Millis t = 33; t <= ms; t += 33) {
      f.wait(33);
      touch(TouchPhase::moved, from + distance * t / ms, x);
    }
    f.wait(holdMs);
    touch(TouchPhase::ended, from + distance, x);
  }
  void settle() {
    for (int i = 0; i < 200 && wheel->turning(); ++i) f.wait(33);
  }

  EngineFixture f;
  std::shared_ptr<PickerWheel> wheel;
};

TEST_F(Wheel, EveryMotionComesToRestOnAWholeRow) {
  const struct {
    const char* name;
    double distance;
    Millis ms;
    Millis hold;
  } cases[] = {
      {"a slow drag up by 2.4 rows", -2.4 * PickerWheel::rowHeight, 900, 0},
      {"a slow drag down by 1.6 rows", 1.6 * PickerWheel::rowHeight, 900, 0},
      {"a fast flick up", -120, 100, 0},
      {"a fast drag held still before it lifts", -120, 100, 300},
  };
  for (const auto& c : cases) {
    SetUp();
    drag(c.distance, c.ms, c.hold);
    settle();
    EXPECT_FALSE(wheel->turning()) << c.name;
    EXPECT_EQ(wheel->position(0), std::round(wheel->position(0))) << c.name;
    EXPECT_EQ(wheel->value(1), "1") << c.name << ": the other column did not move";
  }
}

TEST_F(Wheel, AFastReleaseRunsOnFurtherThanTheFingerWent) {
  drag(-2 * PickerWheel::rowHeight, 900);
  settle();
  const double slow = wheel->position(0) - 30;
  SetUp();
  drag(-2 * PickerWheel::rowHeight, 100);
  settle();
  const double flung = wheel->position(0) - 30;
  EXPECT_EQ(slow, 2);
  EXPECT_GT(flung, slow + 2);
  SetUp();
  drag(-2 * PickerWheel::rowHeight, 100, 300);  // the finger stopped: no fling
  settle();
  EXPECT_EQ(wheel->position(0) - 30, 2);
}

TEST_F(Wheel, AColumnStopsAtItsEnds) {
  drag(40 * PickerWheel::rowHeight, 2000);  // far past the first row
  settle();
  EXPECT_EQ(wheel->value(0), "0");
  for (int i = 0; i < 3; ++i) {
    drag(-300, 100, 0, 250);  // flings on the 12-row column
    settle();
  }
  EXPECT_EQ(wheel->value(1), "12");
}

TEST_F(Wheel, ATapTurnsTheTappedRowToTheMiddle) {
  const double middle = wheel->frame.y + PickerWheel::height / 2;
  touch(TouchPhase::began, middle + PickerWheel::rowHeight * 2);
  touch(TouchPhase::ended, middle + PickerWheel::rowHeight * 2);
  settle();
  EXPECT_EQ(wheel->value(0), "32");
  touch(TouchPhase::began, middle - PickerWheel::rowHeight);
  touch(TouchPhase::ended, middle - PickerWheel::rowHeight);
  settle();
  EXPECT_EQ(wheel->value(0), "31");
}

TEST_F(Wheel, AtRestItNeedsNoFrames) {
  drag(-100, 100);
  EXPECT_FALSE(f.engine->idle());
  settle();
  f.wait(33);  // the engine lets go of a closed listener at the next frame
  EXPECT_TRUE(f.engine->idle());
}

TEST_F(Wheel, TheStateDumpShowsTheValues) {
  const Json described = wheel->describe();
  EXPECT_EQ(described["kind"], "picker");
  EXPECT_EQ(described["values"], Json::array({"30", "1"}));
  EXPECT_EQ(described["turning"], false);
}

}  // namespace
}  // namespace platform
