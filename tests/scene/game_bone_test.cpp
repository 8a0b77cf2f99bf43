// Glowing Ghosts: the per-second ramp, ghosts that pass through each other and hit the
// character of their lane, a tap that takes a ghost's body away at once, the fourth hit ending
// the game at once and one unhurt character passing at the time-out.
#include <set>

#include "app/event_game_bone.h"
#include "game_fixture.h"

namespace app {
namespace {

using testing::GameFixture;

constexpr int bone = 2;

EventGameBone& ghosts(GameFixture& f) {
  return f.game<EventGameBone>();
}

struct GhostSeen {
  std::string id;
  int lane;
  std::string state;
  platform::Point at;
};

std::vector<GhostSeen> ghostsOnScreen(GameFixture& f) {
  std::vector<GhostSeen> seen;
  const platform::Json state = f.playState();
  for (const auto& g : state["ghosts"]) {
    seen.push_back({g["id"].get<std::string>(),
                    g["lane"].get<int>(),
                    g["state"].get<std::string>(),
                    {g["x"].get<double>(), g["y"].get<double>()}});
  }
  return seen;
}

// Plays until app time `until`, tapping away every falling ghost in `lanes` except those in
// `spared`, one tap at a time as a single finger can.
void guard(GameFixture& f, std::set<int> lanes, platform::Millis until,
           std::set<std::string> spared = {}) {
  while (f.engine().now() < until && f.d().currentScene() == "event_game_bone") {
    bool tapped = false;
    for (const GhostSeen& g : ghostsOnScreen(f)) {
      if (g.state != "falling" || !lanes.contains(g.lane) || spared.contains(g.id)) continue;
      // A spared ghost passing over this one would take the tap.
      const auto under = f.engine().input().hitTest(g.at);
      if (under.empty() || under.front()->id != g.id) continue;
      f.d().tapAt(g.at);
      tapped = true;
      break;
    }
    if (!tapped) f.d().frame();
  }
}

const std::set<int> allLanes = {1, 2, 3, 4};

struct Ramp {
  int second;
  platform::Millis interval;
  double gravity;
  double push;
  int ghostsBeforeTheNextSecond;
};

TEST(GlowingGhosts, TheRampStepsEachSecondAndTheSpawnerRestartsWithIt) {
  const Ramp ramp[] = {
      {1, 987, 3.25, 310, 1},  {38, 506, 12.5, 11410, 1},  {39, 493, 12.75, 11710, 2},
      {44, 428, 14, 13210, 2}, {45, 415, 14.25, 13510, 2}, {59, 415, 17.75, 17710, 2},
  };
  GameFixture f;
  const platform::Millis started = f.startGame(bone);
  EXPECT_EQ(ghosts(f).difficulty().spawnInterval, 1000);
  EXPECT_EQ(ghosts(f).difficulty().gravity, 3);
  EXPECT_EQ(ghosts(f).difficulty().push, 10);
  for (const Ramp& r : ramp) {
    guard(f, allLanes, started + r.second * 1000 + 5);
    ASSERT_EQ(f.d().currentScene(), "event_game_bone");
    const auto& d = ghosts(f).difficulty();
    EXPECT_EQ(d.spawnInterval, r.interval) << "second " << r.second;
    EXPECT_DOUBLE_EQ(d.gravity, r.gravity) << "second " << r.second;
    EXPECT_DOUBLE_EQ(d.push, r.push) << "second " << r.second;
    const int spawned = f.playState()["spawned"].get<int>();
    // Up to just before the next second, but short of the time-out after the 59th.
    guard(f, allLanes, started + std::min(r.second * 1000 + 995, 59950));
    EXPECT_EQ(f.playState()["spawned"].get<int>() - spawned, r.ghostsBeforeTheNextSecond)
        << "second " << r.second;
  }
}

// Frames of a phone slower than the headless 30 a second, `step` ms apart up to app time
// `until`: each handles the clock's seconds a little after they were due.
void slowFrames(GameFixture& f, platform::Millis step, platform::Millis until) {
  for (platform::Millis t = f.engine().now() + step; t < until; t += step) {
    f.d().host().setClock(t);
    f.engine().frame();
  }
}

class LateFrames : public ::testing::TestWithParam<platform::Millis> {};

// The first ghost comes one interval after the start, with the clock's first second due at the
// same moment; each next one an interval after its second was due, however late its frame:
// 987 ms after second 1, 974 after second 2, ..., so seven ghosts before the 7th second.
TEST_P(LateFrames, EachSecondStillBringsItsGhostBeforeTheNext) {
  GameFixture f;
  const platform::Millis started = f.startGame(bone);
  slowFrames(f, GetParam(), started + 1000);
  EXPECT_EQ(f.playState()["spawned"].get<int>(), 0);
  slowFrames(f, GetParam(), started + 1000 + GetParam());
  EXPECT_EQ(f.playState()["spawned"].get<int>(), 1) << "the frame that handles 1000 ms";
  slowFrames(f, GetParam(), started + 7000);
  EXPECT_EQ(f.playState()["spawned"].get<int>(), 7);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, LateFrames, ::testing::Values(17, 40, 45, 50, 70));

TEST(GlowingGhosts, TwoGhostsInOneLanePassThroughEachOtherAndBothHit) {
  GameFixture f;
  const platform::Millis started = f.startGame(bone);
  ghosts(f).spawnGhost(2, 9);
  f.d().wait(100);
  ghosts(f).spawnGhost(2, 10);
  const std::set<std::string> pair = {"ghost1", "ghost2"};
  std::set<std::string> vanished;
  while (vanished.size() < 2 && f.engine().now() < started + 8000) {
    guard(f, allLanes, f.engine().now() + 1, pair);
    for (const GhostSeen& g : ghostsOnScreen(f)) {
      if (pair.contains(g.id) && g.state == "vanishing") vanished.insert(g.id);
    }
  }
  EXPECT_EQ(vanished, pair);
  EXPECT_EQ(f.playState()["characters"]["man_2"], "hit");
  EXPECT_EQ(ghosts(f).hits(), 1);
  EXPECT_EQ(f.sound("game2_manHit.mp3"), 1);
  f.d().wait(300);
  EXPECT_EQ(f.frameOf("man_2"), 2) << "ends on its hit frame";
}

struct TapCase {
  const char* name;
  bool afterItsHit;  // tapped while vanishing on the character, or while falling
};

class GhostTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(GhostTap, ATapTakesTheBodyAwayAndTheGhostShrinksWhereItIs) {
  GameFixture f;
  f.startGame(bone);
  ghosts(f).spawnGhost(1, 11);
  const std::set<std::string> spared = {"ghost1"};
  const std::string wanted = GetParam().afterItsHit ? "vanishing" : "falling";
  platform::Point at;
  for (;;) {
    guard(f, allLanes, f.engine().now() + 1, spared);
    const auto seen = ghostsOnScreen(f);
    auto ghost = std::find_if(seen.begin(), seen.end(), [](auto& g) { return g.id == "ghost1"; });
    ASSERT_NE(ghost, seen.end());
    if (ghost->state == wanted && (GetParam().afterItsHit || ghost->at.y > 300)) {
      at = ghost->at;
      break;
    }
  }
  const int hitsBefore = ghosts(f).hits();
  const int clicks = f.sound("game2_boneClick.mp3");
  auto sprite = f.d().find("ghost1");
  ASSERT_TRUE(sprite);
  f.d().tapAt(at);
  EXPECT_EQ(f.sound("game2_boneClick.mp3"), clicks + 1);
  EXPECT_FALSE(sprite->touch) << "it stops listening";
  EXPECT_GT(sprite->xScale, 1.05) << "growing";
  const double y = sprite->y;
  f.d().wait(200);
  EXPECT_LT(sprite->xScale, 1.2) << "shrinking";
  EXPECT_DOUBLE_EQ(sprite->y, y) << "no body moves it";
  f.d().wait(300);
  EXPECT_FALSE(f.d().find("ghost1")) << "shrunk and removed";
  EXPECT_EQ(ghosts(f).hits(), hitsBefore) << "it cannot hit again";
  EXPECT_EQ(f.playState()["characters"]["man_1"], GetParam().afterItsHit ? "hit" : "alive");
}

INSTANTIATE_TEST_SUITE_P(Ghosts, GhostTap,
                         ::testing::Values(TapCase{"while_falling", false},
                                           TapCase{"while_vanishing_after_its_hit", true}),
                         testing::ByName{});

TEST(GlowingGhosts, TheFourthHitAtThirtySecondsFailsAtOnce) {
  GameFixture f;
  const platform::Millis started = f.startGame(bone);
  guard(f, {4}, started + 28500);
  EventGameBone& game = ghosts(f);
  ASSERT_EQ(game.hits(), 3) << "the unguarded three are hit";
  game.spawnGhost(4, 12);
  const std::string last = "ghost" + std::to_string(f.playState()["spawned"].get<int>());
  while (game.hits() < 4 && f.engine().now() < started + 40000) {
    guard(f, {4}, f.engine().now() + 1, {last});
  }
  ASSERT_EQ(game.hits(), 4);
  const platform::Millis fourthHit = f.engine().now();
  EXPECT_TRUE(game.gameOver()) << "at once";
  EXPECT_GT(fourthHit, started + 29000);
  EXPECT_LT(fourthHit, started + 31000);
  const int seconds = game.state()["seconds"].get<int>();
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "event_game_failed");
  EXPECT_LT(seconds, 60);
  EXPECT_EQ(f.row(1), (testing::Row{0, 2, 0, 0}));
}

TEST(GlowingGhosts, OneUnhurtCharacterAtSixtySecondsPasses) {
  GameFixture f;
  const platform::Millis started = f.startGame(bone);
  EventGameBone& game = ghosts(f);
  guard(f, {3}, started + 59900);
  ASSERT_EQ(game.hits(), 3);
  EXPECT_EQ(f.playState()["characters"]["man_3"], "alive");
  f.waitUntil(started + 60000 + 700);
  EXPECT_EQ(f.d().currentScene(), "event_game_success");
  EXPECT_EQ(f.row(1), (testing::Row{0, 1, 0, 0}));
}

}  // namespace
}  // namespace app
