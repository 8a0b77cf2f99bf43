#include <gtest/gtest.h>

#include "app/app.h"
#include "app_fixture.h"

namespace app {
namespace {

using platform::PlatformName;

struct BannerCase {
  const char* name;
  PlatformName platform;
  bool asDevice;
  bool backButton;
};

TEST(TitleBanner, HasABackButtonOnIosAndInTheSimulatorOnly) {
  const BannerCase cases[] = {
      {"iOS simulator", PlatformName::ios, false, true},
      {"iOS phone", PlatformName::ios, true, true},
      {"Android simulator", PlatformName::android, false, true},
      {"Android phone", PlatformName::android, true, false},
  };
  setenv("ZOLBI_SERVER_URL", "http://127.0.0.1:9", 1);
  for (const auto& c : cases) {
    testing::AppFixture app({.platform = c.platform, .asDevice = c.asDevice, .offline = true});
    app.driver->wait(400);
    ASSERT_TRUE(app.driver->tap("button_scores")) << c.name;
    app.driver->wait(700);
    ASSERT_EQ(app.driver->currentScene(), "score_menu") << c.name;
    EXPECT_EQ(app.driver->tap("back_button"), c.backButton) << c.name;
    app.driver->wait(700);
    EXPECT_EQ(app.driver->currentScene(), c.backButton ? "main_menu" : "score_menu") << c.name;
  }
  unsetenv("ZOLBI_SERVER_URL");
}

}  // namespace
}  // namespace app
