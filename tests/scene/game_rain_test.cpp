// Rainbow Rain: shakes counted at most every 300 ms and only while playing, the stage bar and
// the characters, rain bursts of 2 s with a letter every 200 ms falling through the screen,
// the pass after the third character's tween and the time-out.
#include <cmath>

#include "game_fixture.h"

namespace app {
namespace {

using testing::GameFixture;

// Wait between a shake and reading the bar, so that the bar has reached its new value.
constexpr platform::Millis fill = 300;

// Finds the falling letters by id. The cast is unchecked, so the id "letter" must belong to
// sprites alone. The returned pointers share ownership, which lets a test follow the same letters
// over time.
std::vector<std::shared_ptr<platform::SpriteObject>> letters(GameFixture& f) {
  std::vector<std::shared_ptr<platform::SpriteObject>> found;
  f.engine().stage().forEach([&](platform::DisplayObject& o) {
    if (o.id == "letter") {
      found.push_back(std::static_pointer_cast<platform::SpriteObject>(o.shared_from_this()));
    }
  });
  return found;
}

TEST(RainbowRain, ShakingDuringTheIntroDoesNothing) {
  GameFixture f;
  f.enterRain();
  f.shakes(5);
  EXPECT_EQ(f.rain().countedShakes(), 0);
  EXPECT_FALSE(f.rain().raining());
  // A burst drops a letter every 200 ms, so a rain wrongly started in the intro would have shown
  // letters by now.
  f.d().wait(1000);
  EXPECT_EQ(f.countIds("letter"), 0);
  f.start();
  // The same shake now counts, which proves that the intro held the earlier ones back and not a
  // fault in how the test shakes.
  f.d().shake();
  f.d().wait(fill);
  EXPECT_EQ(f.rain().countedShakes(), 1);
  EXPECT_NEAR(f.bar(), 0.11, 1e-9) << "0.01 plus 1/10";
}

// The second sample comes 66 ms after the first and is dropped. The third comes 366 ms after it
// and counts, so the total is 2.
TEST(RainbowRain, SamplesCloserThan300MsCountOnceInOneRain) {
  GameFixture f;
  f.startRain();
  f.d().shake();
  f.d().wait(66);
  f.d().shake();
  EXPECT_EQ(f.rain().countedShakes(), 1);
  EXPECT_EQ(f.sound("game1_rain.mp3"), 1);
  f.d().wait(300);
  f.d().shake();
  EXPECT_EQ(f.rain().countedShakes(), 2);
}

// Expected state after a total of `shakes` counted shakes, not after that many more.
struct Checkpoint {
  int shakes;
  double bar;
  std::array<int, 3> characters;  // frames of man1..man3
  int partsFinished;
};

// The stages take 10, 15 and 20 shakes. The shake that completes a stage also opens the next bar,
// still at the old step: shake 10 gives 0.01 + 1/10, and shake 11 adds 1/15. Shake 25 restarts at
// 0.01 + 1/15.
TEST(RainbowRain, TheStageBarRestartsAsEachCharacterTurnsColoured) {
  const Checkpoint checkpoints[] = {
      {1, 0.01 + 1.0 / 10, {1, 1, 1}, 0},  {9, 0.01 + 9.0 / 10, {1, 1, 1}, 0},
      {10, 0.01 + 1.0 / 10, {2, 1, 1}, 1}, {11, 0.01 + 1.0 / 10 + 1.0 / 15, {2, 1, 1}, 1},
      {25, 0.01 + 1.0 / 15, {2, 2, 1}, 2}, {26, 0.01 + 1.0 / 15 + 1.0 / 20, {2, 2, 1}, 2},
  };
  GameFixture f;
  f.startRain();
  int counted = 0;
  for (const Checkpoint& c : checkpoints) {
    // Shakes just the difference to the previous checkpoint, because the count goes on through the
    // loop.
    f.shakes(c.shakes - counted);
    counted = c.shakes;
    ASSERT_EQ(f.rain().countedShakes(), c.shakes);
    EXPECT_NEAR(f.bar(), c.bar, 1e-9) << c.shakes << " shakes";
    // The extra parentheses keep the commas of the array from splitting the macro's arguments.
    EXPECT_EQ((std::array<int, 3>{f.frameOf("man1"), f.frameOf("man2"), f.frameOf("man3")}),
              c.characters)
        << c.shakes << " shakes";
    EXPECT_EQ(f.sound("game_part_finished.mp3"), c.partsFinished) << c.shakes << " shakes";
  }
}

TEST(RainbowRain, OneShakeRainsTenLettersThatFallThroughTheScreen) {
  GameFixture f;
  f.startRain();
  f.d().shake();
  // Just past the burst of 2 s, which at one letter per 200 ms makes ten.
  f.d().wait(2100);
  EXPECT_FALSE(f.rain().raining());
  auto rain = letters(f);
  ASSERT_EQ(rain.size(), 10u);
  std::vector<double> heights;
  for (const auto& letter : rain) {
    EXPECT_NEAR(letter->x, std::round(letter->x), 1e-3) << "a whole x, upright";
    EXPECT_GE(std::round(letter->x), 64);
    EXPECT_LE(std::round(letter->x), 576);
    EXPECT_GE(letter->frame, 1);
    EXPECT_LE(letter->frame, 19);
    EXPECT_GT(letter->y, 50);
    heights.push_back(letter->y);
  }
  // Behind everything else of the game layer.
  const auto& layer = rain.front()->parent()->children();
  // Children earlier in the list are drawn first, so letters in the first ten places lie behind
  // the rest.
  EXPECT_TRUE(std::all_of(layer.begin(), layer.begin() + 10,
                          [](const platform::DisplayPtr& o) { return o->id == "letter"; }));
  f.d().wait(3000);
  EXPECT_EQ(letters(f).size(), 10u) << "no rain without a shake; letters stay";
  for (std::size_t i = 0; i < rain.size(); ++i) EXPECT_GT(rain[i]->y, heights[i]);
  EXPECT_GT(rain.front()->y, f.engine().content().height) << "through the bottom";
}

TEST(RainbowRain, ContinuousShakingGivesBurstsOfTwoSeconds) {
  GameFixture f;
  f.startRain();
  f.shakes(45, 100);  // 4.5 s of samples every 100 ms
  // Rains start at 0 s, at the first sample after 2 s and after 4 s.
  EXPECT_EQ(f.sound("game1_rain.mp3"), 3);
}

// All three stages need 10 + 15 + 20 = 45 shakes, so 44 is one short. The 700 ms after the minute
// cover the scene change.
TEST(RainbowRain, FortyFourShakesAtTheTimeOutFail) {
  GameFixture f;
  const platform::Millis started = f.startRain();
  f.shakes(44);
  f.waitUntil(started + 60000 + 700);
  EXPECT_EQ(f.d().currentScene(), "event_game_failed");
}

TEST(RainbowRain, TheFortyFifthShakeAt59_9SecondsPassesAfterTheTween) {
  GameFixture f;
  const platform::Millis started = f.startRain();
  f.shakes(44);
  f.waitUntil(started + 59900);
  f.d().shake();
  // The time-out at 60 s falls between the last shake and the end of its tween. The game must not
  // fail here, though the success screen has not come yet.
  f.waitUntil(started + 60100);
  EXPECT_EQ(f.d().currentScene(), "event_game_rain") << "the time-out does nothing";
  EXPECT_FALSE(f.rain().gameOver());
  EXPECT_EQ(f.frameOf("man3"), 2);
  f.waitUntil(started + 60400);
  EXPECT_EQ(f.d().currentScene(), "event_game_success") << "on its way";
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "event_game_success");
  // The pass is stored for game 1 in the row of the first airing.
  EXPECT_EQ(f.row(1), (testing::Row{1, 0, 0, 0}));
}

}  // namespace
}  // namespace app
