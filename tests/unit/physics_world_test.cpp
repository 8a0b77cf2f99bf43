// The physics world: gravity in content units, collision filters, collisions delivered after
// the step (listeners may remove bodies), pause and start, one-step forces, bodies of objects
// that have gone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine_fixture.h"
#include "platform/physics/physics.h"

namespace platform::physics {
namespace {

std::shared_ptr<RectShape> box(double x, double y, double size = 50) {
  auto object = std::make_shared<RectShape>(size, size);
  object->x = x;
  object->y = y;
  return object;
}

struct ByName {
  // The call operator is the template, so one `ByName{}` serves tables with different row types.
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
    return row.param.name;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void steps(int count) {
    for (int i = 0; i < count; ++i) world.step();
  }
  // The order matters: the world is built from the fixture's engine and the scope's token, and is
  // destroyed before both.
  testing::EngineFixture fixture;
  Scope scope;
  World world{*fixture.engine, scope.token()};
};

struct FallCase {
  const char* name;
  std::optional<double> gravity;  // vertical part; none keeps the default
  double metresPerSecondSquared;
  double unitsPerMetre = World::defaultUnitsPerMetre;
};

class FallTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, FallsAboutHalfGTSquaredInContentUnits) {
  World scaled{*fixture.engine, scope.token(), GetParam().unitsPerMetre};
  // This asks whether a value is present, not whether it is non-zero: 0.0 is set as gravity, and
  // only an empty one leaves the default.
  if (GetParam().gravity) scaled.setGravity(0, *GetParam().gravity);
  auto letter = box(320, 50);
  scaled.addBody(letter, {.isFixedRotation = true});
  for (int i = 0; i < 30; ++i) scaled.step();  // one second
  // After one second the distance is half the acceleration: 3.0 at 45 units per metre gives 67.5
  // units. Adding up 30 steps with the speed updated first gives 465/900 instead of 1/2, about
  // 3.3% further, which the 5% allows. With zero gravity the 0.01 is the whole margin.
  const double expected = 0.5 * GetParam().metresPerSecondSquared * GetParam().unitsPerMetre;
  EXPECT_NEAR(letter->y - 50, expected, expected * 0.05 + 0.01);
  EXPECT_NEAR(letter->x, 320, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Gravity, FallTest,
                         ::testing::Values(FallCase{"default_is_9_8_downward", std::nullopt, 9.8},
                                           FallCase{"set_by_the_game", 3.0, 3.0},
                                           FallCase{"none", 0.0, 0.0},
                                           FallCase{"a_world_of_its_own_scale", 3.0, 3.0, 45}),
                         ByName{});

TEST_F(PhysicsTest, StaticBodiesStayWhereTheyAre) {
  auto floor = box(320, 500, 200);
  world.addBody(floor, {.type = BodyType::staticBody});
  steps(30);
  EXPECT_DOUBLE_EQ(floor->y, 500);
}

struct FilterCase {
  const char* name;
  std::uint16_t categoryA, maskA, categoryB, maskB;
  bool collide;
};

class FilterTest : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

// Both directions must hold: A's category in B's mask and B's category in A's. For the ghost and
// the character, 4 & (2 | 4) and 1 & (1 | 2) are both non-zero, so they collide. In the one-sided
// row 2 & 2 passes but 4 & 1 is 0, so neither listener hears anything.
TEST_P(FilterTest, BodiesCollideOnlyWhenEachAcceptsTheOther) {
  const FilterCase& c = GetParam();
  // No fall is needed for contact: the boxes are 20 apart and 50 wide, so they overlap from the
  // start.
  world.setGravity(0, 0);
  int began = 0;
  auto count = [&began](const Collision& hit) { began += hit.phase == CollisionPhase::began; };
  auto a = box(300, 300);
  auto b = box(320, 300);
  world.addBody(a, {.categoryBits = c.categoryA, .maskBits = c.maskA, .onCollision = count});
  world.addBody(b, {.type = BodyType::staticBody,
                    .categoryBits = c.categoryB,
                    .maskBits = c.maskB,
                    .onCollision = count});
  steps(2);
  EXPECT_EQ(began, c.collide ? 2 : 0);  // each side hears of it once
}

INSTANTIATE_TEST_SUITE_P(
    Categories, FilterTest,
    ::testing::Values(FilterCase{"defaults_collide", 0x0001, 0xFFFF, 0x0001, 0xFFFF, true},
                      FilterCase{"letters_pass_through_letters", 4, 2, 4, 2, false},
                      FilterCase{"ghost_hits_character", 4, 1 | 2, 1, 2 | 4, true},
                      FilterCase{"ghosts_pass_through_ghosts", 4, 1 | 2, 4, 1 | 2, false},
                      FilterCase{"one_sided_acceptance_is_not_enough", 4, 2, 2, 1, false}),
    ByName{});

TEST_F(PhysicsTest, ListenersMayRemoveBothBodiesOfACollision) {
  auto ghost = box(320, 100);
  auto man = box(320, 200, 100);
  std::vector<DisplayObject*> heard;
  world.addBody(ghost, {.onCollision = [&](const Collision& hit) {
                  heard.push_back(hit.self.get());
                  EXPECT_EQ(hit.other, man);
                  // Both bodies go while collisions are still being delivered, so the delivery has
                  // to check that a body is still there before it calls the next listener.
                  world.removeBody(*hit.self);
                  world.removeBody(*hit.other);
                }});
  world.addBody(man, {.type = BodyType::staticBody, .onCollision = [&](const Collision& hit) {
                        heard.push_back(hit.self.get());
                      }});
  steps(30);
  // The character's listener is not called for a body that has already gone.
  EXPECT_EQ(heard, std::vector<DisplayObject*>{ghost.get()});
  EXPECT_EQ(world.bodyCount(), 0u);
  // The object outlives its body and stays where the last step put it.
  const double stoppedAt = ghost->y;
  steps(10);
  EXPECT_DOUBLE_EQ(ghost->y, stoppedAt);
}

TEST_F(PhysicsTest, CollisionsEndWhenTheBodiesPart) {
  world.setGravity(0, 0);
  std::vector<CollisionPhase> phases;
  auto ball = box(200, 300);
  // Full bounce on both sides sends the ball back, so the contact ends. The list must hold one
  // began and one ended, with nothing repeated for the steps in between.
  world.addBody(ball, {.bounce = 1,
                       .onCollision = [&](const Collision& hit) { phases.push_back(hit.phase); }});
  auto wall = box(320, 300);
  world.addBody(wall, {.type = BodyType::staticBody, .bounce = 1});
  world.applyForce(*ball, 3000, 0);
  steps(60);
  EXPECT_EQ(phases, (std::vector<CollisionPhase>{CollisionPhase::began, CollisionPhase::ended}));
}

TEST_F(PhysicsTest, AForceActsForOneStepOnly) {
  world.setGravity(0, 0);
  auto ghost = box(320, 100);
  world.addBody(ghost, {.isFixedRotation = true});
  world.applyForce(*ghost, 0, 10);
  steps(1);
  const double afterOne = ghost->y;
  steps(1);
  const double afterTwo = ghost->y;
  steps(1);
  // Without this check a force that did nothing would pass, as both distances would be 0.
  EXPECT_GT(afterTwo - afterOne, 0);
  EXPECT_NEAR(ghost->y - afterTwo, afterTwo - afterOne, 1e-4);  // no further acceleration
}

TEST_F(PhysicsTest, BounceMakesABodyRiseAgain) {
  for (double bounce : {0.0, 1.0}) {
    // A new world for each value keeps the bodies of the first run out of the second.
    World fresh(*fixture.engine, scope.token());
    auto ball = box(320, 100);
    auto floor = box(320, 400, 100);
    fresh.addBody(floor, {.type = BodyType::staticBody, .bounce = bounce});
    fresh.addBody(ball, {.bounce = bounce, .isFixedRotation = true});
    double lowest = 0;
    for (int i = 0; i < 60; ++i) {
      fresh.step();
      // y grows downward, so the lowest point reached is the largest y.
      lowest = std::max(lowest, ball->y);
    }
    const bool rose = ball->y < lowest - 50;
    EXPECT_EQ(rose, bounce > 0) << "bounce " << bounce;
  }
}

TEST_F(PhysicsTest, StepsFromTheFrameOnlyWhileStartedAndOwned) {
  auto letter = box(320, 50);
  world.addBody(letter, {});
  fixture.wait(300);
  EXPECT_DOUBLE_EQ(letter->y, 50) << "not started";
  world.start();
  fixture.wait(300);
  const double started = letter->y;
  EXPECT_GT(started, 50);
  world.pause();
  fixture.wait(300);
  EXPECT_DOUBLE_EQ(letter->y, started) << "paused";
  world.start();
  // The world has just been started again, so only the closed scope can be what holds the letter
  // still.
  scope.close();
  fixture.wait(300);
  EXPECT_DOUBLE_EQ(letter->y, started) << "owner gone";
}

TEST_F(PhysicsTest, BodiesOfObjectsThatHaveGoneAreRemoved) {
  auto kept = box(100, 50);
  world.addBody(kept, {});
  // The temporary is the object's only owner outside the world, so the world must not keep it
  // alive. Its body goes during the next step, which is why the count is read after steps(1).
  world.addBody(box(300, 50), {});
  EXPECT_FALSE(world.addBody(kept, {})) << "one body per object";
  steps(1);
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_TRUE(world.hasBody(*kept));
}

}  // namespace
}  // namespace platform::physics
