/*
 * Checks the title bar in two ways: in the running app, where the platform decides whether there
 * is a back button, and as an object built on its own, where the length of the title decides its
 * font size. The first test walks from the home scene to the score menu once per platform and kind
 * of host.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/module/mod_banner.h"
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
    // The tap's result is itself the check: it is false where there is no button, and the app then
    // stays on the score menu.
    EXPECT_EQ(app.driver->tap("back_button"), c.backButton) << c.name;
    app.driver->wait(700);
    EXPECT_EQ(app.driver->currentScene(), c.backButton ? "main_menu" : "score_menu") << c.name;
  }
  unsetenv("ZOLBI_SERVER_URL");
}

// Titles from the server (a theme activity, a video list or video) can be long: each is read
// whole inside the bar, clear of the back button on the left and a screen's own button on the
// right.
TEST(TitleBanner, ALongTitleStaysWholeBetweenTheButtonsAndInsideTheBar) {
  struct TitleCase {
    const char* title;
    bool fullSize;
  };
  const TitleCase cases[] = {
      {"禮物盒", true},
      {"彩虹嘉年華夏日特別企劃活動報名", false},
      {"彩虹嘉年華夏日特別企劃活動報名開始囉快來參加吧", false},
  };
  testing::AppFixture app({.offline = true});
  for (const auto& c : cases) {
    auto banner = mod_banner::createbanner(appOf(app.engine()), c.title, nullptr);
    // Refers into the banner, which `banner` keeps alive for the rest of the round.
    auto& title = static_cast<platform::TextObject&>(*banner->findById("banner_title"));
    EXPECT_EQ(title.text, c.title);
    // Size 40 is the full size. Between the two margins of 108 there are 640 - 216 = 424 units:
    // three characters fit at 40, while fifteen would need about 600, so a longer title must be
    // set smaller.
    EXPECT_EQ(title.fontSize == 40, c.fullSize) << c.title;
    const platform::Rect shown = title.contentBox();
    EXPECT_GE(shown.x, 108) << c.title << " runs under the back button";
    EXPECT_LE(shown.x + shown.width, 640 - 108) << c.title;
    EXPECT_GE(shown.y, 0) << c.title;
    EXPECT_LE(shown.y + shown.height, 88) << c.title << " runs out of the bar";
  }
}

}  // namespace
}  // namespace app
