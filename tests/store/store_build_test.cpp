// A store build: the app linked without its operator screens. Test mode from the server still
// works everywhere else, but no gesture opens a hidden screen and none is there to open.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/operator_screens.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"
#include "home_server_fixture.h"

namespace app {
namespace {

constexpr const char* now = "2014-08-30 18:12:00";

class StoreBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    server.write("dataversion.json", R"({"activity_version": 3, "news_version": 5, "mode": "T"})");
    server.start();
  }
  testing::ContentServerFixture server{*platform::readMoment(now, app::taipei)};
};

TEST_F(StoreBuild, HoldsNoOperatorScene) {
  EXPECT_FALSE(operatorScreensBuilt());
  testing::AppFixture app({.now = now});
  for (const char* scene : {"setting.main_setting", "setting.test_setting", "setting.time_setting",
                            "setting.score_setting"}) {
    EXPECT_FALSE(app.engine().scenes().has(scene)) << scene;
  }
}

TEST_F(StoreBuild, ThreeShakesOnTheHomeScreenDoNothingInTestMode) {
  testing::AppFixture app({.now = now});
  auto& d = *app.driver;
  d.wait(500);
  ASSERT_EQ(appOf(app.engine()).preference.getBool("testMode"), true);
  // Test mode arms the shakes from the next showing of the home screen, in builds that have
  // somewhere for them to lead.
  ASSERT_TRUE(d.tap("button_scores"));
  d.wait(700);
  ASSERT_TRUE(d.tap("back_button"));
  d.wait(700);
  ASSERT_EQ(d.currentScene(), "main_menu");
  for (int i = 0; i < 6; ++i) d.shake();
  d.wait(1500);
  EXPECT_EQ(d.currentScene(), "main_menu");
  EXPECT_EQ(app.engine().alerts().current(), nullptr);
}

TEST_F(StoreBuild, TheRewardBoxsRulesPageHasNoHiddenCorners) {
  testing::AppFixture app({.now = now});
  auto& d = *app.driver;
  d.wait(500);
  auto& parameters = app.engine().scenes().parameters();
  parameters.set("back_sence", std::string("score_menu"));
  parameters.set("rules_title", std::string("打卡獎勵規則說明"));
  parameters.set("rules_text", std::string("一、"));
  appOf(app.engine()).gotoScene("rules_scene");
  d.wait(700);
  EXPECT_EQ(d.find("settingLeftBtn"), nullptr);
  EXPECT_EQ(d.find("settingRightBtn"), nullptr);
  const double bottom = app.engine().content().height - 40;
  d.touch(1, platform::TouchPhase::began, {40, bottom});
  d.touch(2, platform::TouchPhase::began, {600, bottom});
  d.touch(3, platform::TouchPhase::began, {320, 40});
  d.wait(700);
  EXPECT_EQ(d.currentScene(), "rules_scene");
}

}  // namespace
}  // namespace app
