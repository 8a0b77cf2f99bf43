// Cavity Worms: one worm and then two from the tenth tap, the bar's steps by stage, a spot that
// comes free only once its worm has shrunk, the pass at the 70th tap and the time-out.
#include <set>

#include "app/event_game_tooth.h"
#include "game_fixture.h"

namespace app {
namespace {

using testing::GameFixture;

constexpr int tooth = 4;

EventGameTooth& worms(GameFixture& f) {
  return f.game<EventGameTooth>();
}

// The worms still to be tapped, by id.
std::vector<std::string> liveWorms(GameFixture& f) {
  std::vector<std::string> ids;
  const platform::Json state = f.playState();
  for (const auto& worm : state["worms"]) {
    if (!worm["tapped"].get<bool>()) ids.push_back(worm["id"].get<std::string>());
  }
  return ids;
}

// Taps the newest live worm, as a quick finger would, and lets its fill run.
void tapWorm(GameFixture& f) {
  ASSERT_TRUE(f.d().tapAny("worm"));
}

struct Checkpoint {
  int taps;
  double bar;
  std::size_t live;
};

TEST(CavityWorms, OneWormThenTwoFromTheTenthTapAndTheBarFillsByStage) {
  const Checkpoint checkpoints[] = {
      {0, 0, 1},
      {1, 1.0 / 30, 1},
      {9, 9.0 / 30, 1},
      {10, 10.0 / 30, 2},
      {11, 1.0 / 3 + 1.0 / 60, 2},
      {30, 2.0 / 3, 2},
      {31, 2.0 / 3 + 1.0 / 120, 2},
      {69, 1 - 1.0 / 120, 2},
  };
  GameFixture f;
  f.startGame(tooth);
  int taps = 0;
  for (const Checkpoint& c : checkpoints) {
    for (; taps < c.taps; ++taps) tapWorm(f);
    f.d().wait(100);
    ASSERT_EQ(worms(f).taps(), c.taps);
    EXPECT_NEAR(worms(f).state()["bar"].get<double>(), c.bar, 1e-9) << c.taps << " taps";
    EXPECT_EQ(liveWorms(f).size(), c.live) << c.taps << " taps";
  }
  EXPECT_EQ(f.sound("game4_wormAppear.mp3"), 69 + 2);
}

TEST(CavityWorms, TheSameWormTappedTwiceCountsOnce) {
  GameFixture f;
  f.startGame(tooth);
  const std::string first = liveWorms(f).front();
  ASSERT_TRUE(f.d().tap(first));
  f.d().tap(first);  // still shrinking on its spot
  EXPECT_EQ(worms(f).taps(), 1);
  EXPECT_EQ(f.sound("game4_wormClick.mp3"), 1);
}

// Fast taps: never more than two worms to tap; a new worm never takes the spot just tapped;
// a spot is free only when no worm, live or shrinking, holds it.
TEST(CavityWorms, FastTapsKeepTwoLiveWormsAndSpotsComeFreeOnlyWhenShrunk) {
  GameFixture f;
  f.startGame(tooth);
  for (int tap = 0; tap < 40; ++tap) {
    const std::string tapped = liveWorms(f).back();
    ASSERT_TRUE(f.d().tap(tapped));
    const platform::Json state = f.playState();
    std::set<int> held;
    for (const auto& worm : state["worms"]) held.insert(worm["position"].get<int>());
    const auto free = state["freePositions"].get<std::vector<int>>();
    for (int position : free) EXPECT_FALSE(held.contains(position)) << position;
    EXPECT_EQ(held.size() + free.size(), 20u);
    EXPECT_LE(liveWorms(f).size(), 2u);
    const auto live = liveWorms(f);
    EXPECT_EQ(std::count(live.begin(), live.end(), tapped), 0) << "a new worm on " << tapped;
    EXPECT_FALSE(std::count(free.begin(), free.end(), std::stoi(tapped.substr(4))))
        << tapped << " is free while it shrinks";
  }
  f.d().wait(400);
  EXPECT_EQ(f.playState()["worms"].size(), 2u) << "the shrunk worms are gone";
  EXPECT_EQ(f.playState()["freePositions"].size(), 18u);
}

TEST(CavityWorms, SixtyNineTapsAtTheTimeOutFail) {
  GameFixture f;
  const platform::Millis started = f.startGame(tooth);
  for (int tap = 0; tap < 69; ++tap) tapWorm(f);
  f.waitUntil(started + 59900);
  EXPECT_EQ(f.d().currentScene(), "event_game_tooth");
  f.waitUntil(started + 60000 + 700);
  EXPECT_EQ(f.d().currentScene(), "event_game_failed");
  EXPECT_EQ(f.row(1), (testing::Row{0, 0, 0, 2}));
}

TEST(CavityWorms, TheSeventiethTapPassesAtOnceAndALaterTapCountsNothing) {
  GameFixture f;
  f.startGame(tooth);
  for (int tap = 0; tap < 69; ++tap) tapWorm(f);
  EventGameTooth& game = worms(f);  // still shown during the cross-fade
  const auto live = liveWorms(f);
  ASSERT_EQ(live.size(), 2u);
  ASSERT_TRUE(f.d().tap(live[0]));
  EXPECT_TRUE(game.gameOver()) << "at once";
  EXPECT_EQ(game.taps(), 70);
  EXPECT_EQ(game.state()["bar"].get<double>(), 1.0) << "full at the 70th tap";
  EXPECT_EQ(f.row(1), (testing::Row{0, 0, 0, 1}));

  // The other worm still listens; its tap clicks and counts nothing (the scene is changing,
  // so the touch is handed to it directly).
  auto other = f.d().find(live[1]);
  ASSERT_TRUE(other && other->touch);
  const int clicks = f.sound("game4_wormClick.mp3");
  other->touch(platform::TouchEvent{.touchId = 1, .phase = platform::TouchPhase::began});
  EXPECT_EQ(f.sound("game4_wormClick.mp3"), clicks + 1);
  EXPECT_EQ(game.taps(), 70);
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "event_game_success");
}

}  // namespace
}  // namespace app
