/*
 * Checks the order in which scenes are created, shown, hidden and destroyed, and what a fade holds
 * back until it ends. The scenes write "name:event" lines to one shared journal, which is emptied
 * before each test and again after a test's preparing steps. A change with time 0 is complete when
 * gotoScene returns, while one without a time is a fade that goes on only as the fixture's wait
 * lets time pass.
 */
#include "platform/core/scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace platform {
namespace {

std::vector<std::string> journal;

class RecordingScene : public Scene {
 public:
  void create() override { note("create"); }
  void willShow() override { note("willShow"); }
  void didShow() override { note("didShow"); }
  void willHide() override { note("willHide"); }
  void didHide() override { note("didHide"); }
  void destroy() override { note("destroy"); }

 private:
  // The name is already needed for the "create" entry, so the manager has to name a scene before
  // it calls create.
  void note(const char* event) { journal.push_back(name() + ":" + event); }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    for (const char* name : {"a", "b", "c"}) {
      scenes().add(name, [] { return std::make_unique<RecordingScene>(); });
    }
  }
  SceneManager& scenes() { return f.engine->scenes(); }
  testing::EngineFixture f;
};

TEST_F(SceneManagerTest, AnImmediateChangeRunsTheWholeLifecycleAtOnce) {
  scenes().gotoScene("a", 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:willShow", "a:didShow"}));
  EXPECT_EQ(scenes().currentSceneName(), "a");
}

TEST_F(SceneManagerTest, ACrossFadeEndsAfter600ms) {
  scenes().gotoScene("a", 0);
  journal.clear();
  scenes().gotoScene("b");
  // The start of a fade brings only the "will" calls and the creation; the two "did" calls wait
  // for its end, though the current name is b already.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:willHide", "b:create", "b:willShow"}));
  EXPECT_EQ(scenes().currentSceneName(), "b");
  // The two looks stand on either side of 600 ms: 560 is still inside the fade, 560 + 80 = 640 is
  // past it.
  f.wait(560);
  EXPECT_TRUE(scenes().changing());
  f.wait(80);
  EXPECT_FALSE(scenes().changing());
  EXPECT_EQ(journal.back(), "b:didShow");
  EXPECT_EQ(journal[journal.size() - 2], "a:didHide");
}

TEST_F(SceneManagerTest, AKeptSceneIsShownAgainWithoutBeingCreated) {
  scenes().gotoScene("a", 0);
  scenes().gotoScene("b", 0);
  journal.clear();
  scenes().gotoScene("a", 0);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"b:willHide", "a:willShow", "b:didHide", "a:didShow"}));
}

TEST_F(SceneManagerTest, OnceDiscardingIsOnEveryLeftSceneIsDestroyed) {
  scenes().gotoScene("a", 0);
  scenes().setDiscardWhenLeft(true);
  scenes().gotoScene("b", 0);
  EXPECT_FALSE(scenes().isLoaded("a"));
  journal.clear();
  scenes().gotoScene("a", 0);
  EXPECT_EQ(journal.front(), "b:willHide");
  // Searching leaves the exact place of the creation and the destruction open; only b's willHide
  // has to come first.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "a:create"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "b:destroy"), journal.end());
}

TEST_F(SceneManagerTest, AChangeAskedForDuringAFadeHappensAfterIt) {
  scenes().gotoScene("a", 0);
  scenes().gotoScene("b");
  scenes().gotoScene("c");
  EXPECT_EQ(scenes().currentSceneName(), "b");
  // Two fades of 600 ms run one after the other, 1200 ms in all, which leaves 200 ms to spare.
  f.wait(1400);
  EXPECT_EQ(scenes().currentSceneName(), "c");
  EXPECT_FALSE(scenes().changing());
}

TEST_F(SceneManagerTest, TheTargetNameMayBeAGlobalThatTheNextSceneRewrites) {
  std::string backTarget = "a";
  scenes().add("rewriting", [&backTarget] {
    struct Rewriting : Scene {
      explicit Rewriting(std::string& target) : target_(target) {}
      // Writes to the very string the test passed to gotoScene, so the change must go by the name
      // as it stood at the call; otherwise it would end at "somewhere else".
      void willShow() override { target_ = "somewhere else"; }
      std::string& target_;
    };
    return std::make_unique<Rewriting>(backTarget);
  });
  scenes().gotoScene("b", 0);
  scenes().gotoScene(backTarget);  // "a", which a's show does not touch
  f.wait(700);
  EXPECT_EQ(scenes().currentSceneName(), "a");
  backTarget = "rewriting";
  scenes().gotoScene(backTarget);
  f.wait(700);
  EXPECT_EQ(scenes().currentSceneName(), "rewriting");
  EXPECT_FALSE(scenes().changing());
}

TEST_F(SceneManagerTest, HidingClosesTheScopeSoLateTimersNeverRun) {
  scenes().gotoScene("a", 0);
  int fired = 0;
  // Due at 1000 ms but bound to a's scope, which closes when b replaces a; the wait of 2000 ms
  // goes well past the due time.
  f.engine->after(
      1000, [&] { ++fired; }, scenes().current()->scope());
  scenes().gotoScene("b", 0);
  f.wait(2000);
  EXPECT_EQ(fired, 0);
}

TEST_F(SceneManagerTest, TouchesAreBlockedDuringAFade) {
  scenes().gotoScene("a", 0);
  int touches = 0;
  auto target = std::make_shared<RectShape>(640, 1136);
  target->x = 320;
  target->y = 568;
  target->touch = [&](const TouchEvent&) { return ++touches > 0; };
  scenes().current()->view().insert(target);
  scenes().gotoScene("b");
  // 33 ms is early in the 600 ms fade, so a is still on its way out when the touch arrives.
  f.wait(33);
  f.engine->input().deliverTouch({.touchId = 1, .phase = TouchPhase::began, .x = 100, .y = 100});
  EXPECT_EQ(touches, 0);
}

}  // namespace
}  // namespace platform
