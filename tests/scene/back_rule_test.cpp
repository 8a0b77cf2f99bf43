#include <gtest/gtest.h>

#include "app_fixture.h"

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

TEST(BackRule, TheHomeSceneLeadsToExit) {
  testing::AppFixture app;
  EXPECT_EQ(app.engine().automation().section("global_back_sence")->get<std::string>(), "exit");
}

}  // namespace
}  // namespace app
