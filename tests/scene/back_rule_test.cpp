#include <gtest/gtest.h>

#include "app/app.h"
#include "app/back_navigation.h"
#include "app_fixture.h"
#include "platform/headless/flow.h"

namespace app {
namespace {

using platform::PlatformName;

TEST(BackRule, BackOnTheHomeSceneAsksBeforeQuitting) {
  testing::AppFixture app({.platform = PlatformName::android});
  platform::headless::Driver& d = *app.driver;
  EXPECT_TRUE(d.key("back"));
  const platform::Alert* alert = app.engine().alerts().current();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "ZOLBI DEDU");
  EXPECT_EQ(alert->message, "離開本程式？");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"是", "否"}));

  ASSERT_TRUE(d.pressAlert("否"));
  EXPECT_FALSE(d.host().quitRequested());
  EXPECT_EQ(app.engine().alerts().current(), nullptr);

  d.key("back");
  ASSERT_NE(app.engine().alerts().current(), nullptr);
  ASSERT_TRUE(d.pressAlert("是"));
  EXPECT_TRUE(d.host().quitRequested());
}

// Flows check the back target with the app's own step.
TEST(BackRule, AFlowReadsTheBackTarget) {
  testing::AppFixture app({.platform = PlatformName::android});
  EXPECT_TRUE(platform::headless::runFlow(*app.driver, "expect back exit\n").passed);
  const auto wrong = platform::headless::runFlow(*app.driver, "expect back main_menu\n");
  EXPECT_FALSE(wrong.passed);
  EXPECT_FALSE(wrong.malformed);
  EXPECT_EQ(wrong.reason, "global_back_sence is exit");
}

TEST(BackRule, VolumeKeysGoOnToTheSystemAndOtherKeysAreConsumed) {
  testing::AppFixture app({.platform = PlatformName::android});
  platform::headless::Driver& d = *app.driver;
  EXPECT_FALSE(d.key("volumeUp"));
  EXPECT_FALSE(d.key("volumeDown"));
  EXPECT_EQ(d.host().volumeSteps(), (std::vector<int>{1, -1}));
  EXPECT_TRUE(d.key("menu"));
  EXPECT_EQ(app.engine().alerts().current(), nullptr);
}

TEST(BackRule, OnlyAndroidInstallsTheKeyHandler) {
  testing::AppFixture app({.platform = PlatformName::ios});
  EXPECT_FALSE(app.driver->key("back"));
  EXPECT_EQ(app.engine().alerts().current(), nullptr);
}

// An open alert has the user's attention: the back key neither stacks another alert on it nor
// leaves the screen.
TEST(BackRule, AnOpenAlertIgnoresTheBackKey) {
  testing::AppFixture app({.platform = PlatformName::android, .offline = true});
  platform::headless::Driver& d = *app.driver;
  d.wait(400);
  d.key("back");
  d.key("back");
  EXPECT_EQ(app.engine().alerts().all().size(), 1u) << "one quit question, not two";
  ASSERT_TRUE(d.pressAlert("否"));
  ASSERT_TRUE(d.tap("button_scores"));
  d.wait(800);
  ASSERT_EQ(d.currentScene(), "score_menu");
  app.engine().alerts().show("網路無連線", "請稍後再試", {"了解"});
  d.key("back");
  d.wait(800);
  EXPECT_EQ(d.currentScene(), "score_menu");
  EXPECT_EQ(app.engine().alerts().all().size(), 1u);
}

// Scene tests reach only servers they start themselves: without one, the app is pointed away
// from the built-in address.
TEST(BackRule, AFixtureWithoutAServerNeverUsesTheBuiltInAddress) {
  testing::AppFixture app;
  EXPECT_NE(appOf(app.engine()).settings.serverUrl, "http://127.0.0.1:8080");
}

// From every scene of the app, following back reaches the home scene and then "exit" in a few
// steps, through scenes the app has: no target is missing and none leads round in circles.
TEST(BackRule, BackFromEverySceneLeadsHome) {
  testing::AppFixture app({.offline = true});
  const platform::SceneParameters none;
  const std::vector<std::string> scenes = app.engine().scenes().names();
  ASSERT_GT(scenes.size(), 10u);
  for (const std::string& scene : scenes) {
    std::string at = scene;
    int steps = 0;
    while (at != "exit" && steps++ < 6) {
      at = backTargetFor(at, none);
      EXPECT_TRUE(at == "exit" || app.engine().scenes().has(at)) << scene << " leads to " << at;
    }
    EXPECT_EQ(at, "exit") << "back from " << scene;
  }
}

TEST(BackRule, TheHomeSceneLeadsToExit) {
  testing::AppFixture app;
  EXPECT_EQ(app.engine().automation().section("global_back_sence")->get<std::string>(), "exit");
}

}  // namespace
}  // namespace app
