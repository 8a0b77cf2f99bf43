// Happy Turn: the angle rule (clockwise steps under 200° turn the wheel, the step across 0° is
// lost), turns counted toward the three meals with the bar and the rotate sound, the falling
// ingredients that vanish at the band, the pass after meal 3's tween and the time-out.
#include <cmath>
#include <numbers>

#include "app/event_game_cake.h"
#include "game_fixture.h"

namespace app {
namespace {

using testing::GameFixture;

// Game numbers count from 1; enterGame() subtracts one to index the list of games.
constexpr int cake = 3;
constexpr double radius = 150;

// The cast is to a reference, so it throws std::bad_cast once another scene is current. Tests that
// run past the ending check the scene name instead of calling this again.
EventGameCake& wheel(GameFixture& f) {
  return f.game<EventGameCake>();
}

// Zero degrees lies to the right of the centre. Because y grows downwards on the screen, larger
// angles go clockwise: 90° gives a point 150 units below the centre.
platform::Point around(GameFixture& f, double degrees) {
  const platform::Point centre = wheel(f).wheelCentre();
  const double radians = degrees * std::numbers::pi / 180;
  return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

// One finger on the wheel: put down at `from`, then one move a frame through `to`.
void finger(GameFixture& f, double from, std::initializer_list<double> to) {
  // The touch stays down when this returns; callers who need it released call lift(). The frame
  // after each event makes every angle a separate step for the wheel.
  f.d().touch(1, platform::TouchPhase::began, around(f, from));
  f.d().frame();
  for (double angle : to) {
    f.d().touch(1, platform::TouchPhase::moved, around(f, angle));
    f.d().frame();
  }
}

void lift(GameFixture& f) {
  f.d().touch(1, platform::TouchPhase::ended, around(f, 0));
  f.d().frame();
}

// Keeps turning clockwise, 40° a frame, until `turns` turns have been counted.
void turnTo(GameFixture& f, int turns) {
  // Positions run 5, 45, ... 325 and back to 5. The step from 325 to 5 crosses zero and is lost,
  // so one lap counts 8 × 40 = 320°, and the first turn is reached at 45° of the second lap.
  double angle = 5;
  f.d().touch(1, platform::TouchPhase::began, around(f, angle));
  // The target is the game's total, not a number of extra turns, so calls with rising targets
  // continue the same game.
  while (wheel(f).turns() < turns) {
    angle = std::fmod(angle + 40, 360);
    f.d().touch(1, platform::TouchPhase::moved, around(f, angle));
    f.d().frame();
  }
  lift(f);
}

struct StepCase {
  const char* name;
  double from;
  std::vector<double> to;
  // One value serves for both because no case reaches 360°, where the counted degrees would start
  // again from zero.
  double turned;  // degrees counted, and the wheel's rotation
};

class WheelStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(WheelStep, OnlyClockwiseStepsUnder200DegreesTurnTheWheel) {
  const StepCase& c = GetParam();
  GameFixture f;
  f.startGame(cake);
  f.d().touch(1, platform::TouchPhase::began, around(f, c.from));
  f.d().frame();
  // Repeats the loop of finger(), whose initializer_list parameter cannot take the vector stored
  // in the case.
  for (double angle : c.to) {
    f.d().touch(1, platform::TouchPhase::moved, around(f, angle));
    f.d().frame();
  }
  // The angles travel through cosine and sine as screen points, so they come back with rounding
  // errors and need a tolerance.
  EXPECT_NEAR(wheel(f).turnedDegrees(), c.turned, 1e-6);
  EXPECT_NEAR(f.d().find("wheel")->rotation, c.turned, 1e-6);
  EXPECT_EQ(wheel(f).turns(), 0);
}

// From 350° to 2° the angle falls, so that step adds nothing and just 2° to 30° counts, giving 28.
// The upper edge is probed with 200.01 because rounding could bring an exact 200 back slightly
// below the limit.
INSTANTIATE_TEST_SUITE_P(
    Angles, WheelStep,
    ::testing::Values(StepCase{"clockwise_step", 10, {60}, 50},
                      StepCase{"anticlockwise_step", 90, {45}, 0},
                      StepCase{"anticlockwise_circle", 350, {300, 240, 180, 120, 60, 0}, 0},
                      StepCase{"step_across_zero_is_lost", 350, {2, 30}, 28},
                      StepCase{"jump_of_199_counts", 0, {199}, 199},
                      StepCase{"jump_of_200_is_ignored", 0, {200.01}, 0},
                      StepCase{"finger_off_the_wheel_keeps_turning", 0, {90, 180}, 180}),
    testing::ByName{});

// enterGame() stops at the intro without pressing start, yet the wheel is already on screen and
// could be touched.
TEST(HappyTurn, BeforeTheStartTheWheelStaysStill) {
  GameFixture f;
  f.enterGame(cake);
  finger(f, 10, {60, 110});
  EXPECT_EQ(f.d().find("wheel")->rotation, 0);
}

TEST(HappyTurn, AFullCircleCountsOneTurnLessTheStepLostAtZero) {
  GameFixture f;
  f.startGame(cake);
  // From 10° in steps of 30°: the twelfth step (340° to 10°) crosses the line and is lost.
  finger(f, 10, {40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340, 10});
  EXPECT_EQ(wheel(f).turns(), 0);
  EXPECT_NEAR(wheel(f).turnedDegrees(), 330, 1e-6);
  // Putting the finger down again adds nothing by itself and keeps the 330° collected so far. The
  // step from 10° to 40° then brings the sum to 360°, which completes the turn.
  finger(f, 10, {40});
  EXPECT_EQ(wheel(f).turns(), 1);
  EXPECT_EQ(wheel(f).turnedDegrees(), 0) << "the excess is dropped";
}

struct Mark {
  int turns;
  double bar;
  std::array<int, 3> meals;
  int partsFinished;
};

// The meals take 20, 38 and 46 turns, so they end at totals of 20, 58 and 104. When one ends, the
// bar falls back to 0.01 plus one step of the meal just finished: 0.01 + 1/20 at turn 20. The next
// meal adds its own steps to that, so turn 21 shows 0.01 + 1/20 + 1/38.
TEST(HappyTurn, TheMealsFinishAtTwentyFiftyEightAndTheRotateSoundMarksEachTurn) {
  const Mark marks[] = {
      {1, 0.01 + 1.0 / 20, {1, 1, 1}, 0},
      {19, 0.01 + 19.0 / 20, {1, 1, 1}, 0},
      {20, 0.01 + 1.0 / 20, {2, 1, 1}, 1},
      {21, 0.01 + 1.0 / 20 + 1.0 / 38, {2, 1, 1}, 1},
      {58, 0.01 + 1.0 / 38, {2, 2, 1}, 2},
      {59, 0.01 + 1.0 / 38 + 1.0 / 46, {2, 2, 1}, 2},
      {103, 0.01 + 1.0 / 38 + 45.0 / 46, {2, 2, 1}, 2},
  };
  GameFixture f;
  f.startGame(cake);
  for (const Mark& m : marks) {
    turnTo(f, m.turns);
    f.d().wait(50);
    EXPECT_NEAR(wheel(f).state()["bar"].get<double>(), m.bar, 1e-9) << m.turns << " turns";
    EXPECT_EQ((std::array<int, 3>{f.frameOf("frenchFries_left"), f.frameOf("frenchFries_middle"),
                                  f.frameOf("frenchFries_right")}),
              m.meals)
        << m.turns << " turns";
    // Sound counts run from the start of the game, so each row expects the total so far.
    EXPECT_EQ(f.sound("game_part_finished.mp3"), m.partsFinished) << m.turns << " turns";
    // At the first movement of the game and at the first one after each counted turn but
    // the last.
    EXPECT_EQ(f.sound("game3_rotate.mp3"), m.turns) << m.turns << " turns";
  }
}

// One turn short of the 104 needed. The third cell of the airing row belongs to this game, and 2
// records a failure.
TEST(HappyTurn, OneHundredAndThreeTurnsAtTheTimeOutFail) {
  GameFixture f;
  const platform::Millis started = f.startGame(cake);
  turnTo(f, 103);
  f.waitUntil(started + 60000 + 700);
  EXPECT_EQ(f.d().currentScene(), "event_game_failed");
  EXPECT_EQ(f.row(1), (testing::Row{0, 0, 2, 0}));
}

TEST(HappyTurn, TheHundredAndFourthTurnAt59_9SecondsPassesWhenMealThreesTweenEnds) {
  GameFixture f;
  const platform::Millis started = f.startGame(cake);
  turnTo(f, 103);
  // Collects 350° of the last turn in advance, leaving it ten short, so that very little movement
  // is needed close to the time-out.
  finger(f, 0, {100, 200, 300, 350});
  lift(f);
  f.waitUntil(started + 59900);
  // The step from 350° to 10° is lost at zero; the one from 10° to 30° adds 20 to the stored 350
  // and completes turn 104.
  finger(f, 350, {10, 30});
  EventGameCake& game = wheel(f);
  ASSERT_EQ(game.turns(), 104);
  // The time-out at 60000 falls between the last turn and the end of the meal's tween. Still being
  // in the game here shows that the finished meal wins over the clock.
  f.waitUntil(started + 60100);
  EXPECT_EQ(f.d().currentScene(), "event_game_cake") << "the time-out does nothing";
  EXPECT_EQ(f.frameOf("frenchFries_right"), 2);
  f.waitUntil(started + 60400);
  EXPECT_EQ(f.d().currentScene(), "event_game_success");
  EXPECT_EQ(f.row(1), (testing::Row{0, 0, 1, 0}));
}

TEST(HappyTurn, IngredientsFallInFrontAndVanishAtTheBandAcrossTheMiddle) {
  GameFixture f;
  f.startGame(cake);
  f.d().wait(3000);
  // The ingredients share one id, so find() could not list them all. The raw pointers are used
  // while no further frame runs that might remove an object.
  std::vector<platform::DisplayObject*> ingredients;
  f.engine().stage().forEach([&](platform::DisplayObject& o) {
    if (o.id == "meterial") ingredients.push_back(&o);
  });
  ASSERT_FALSE(ingredients.empty());
  EXPECT_LT(ingredients.size(), 6u) << "six have fallen, the first have vanished";
  const double middle = f.engine().content().height / 2;
  for (auto* ingredient : ingredients) {
    EXPECT_LE(ingredient->y, middle - 50 - 62 + 1) << "stopped on the band's top";
  }
  const auto& layer = ingredients.front()->parent()->children();
  // Gives the place of the first child with this id; later children are drawn in front. An id
  // missing from this layer gives the child count, which no ingredient can exceed, so the
  // comparisons below would fail.
  auto index = [&](const std::string& id) {
    return std::find_if(layer.begin(), layer.end(), [&](auto& o) { return o->id == id; }) -
           layer.begin();
  };
  EXPECT_GT(index("meterial"), index("wheel"));
  EXPECT_GT(index("meterial"), index("stage_bar"));
  EXPECT_GT(index("meterial"), index("frenchFries_right"));
}

}  // namespace
}  // namespace app
