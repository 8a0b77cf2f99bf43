/*
 * Starts the app with its default options and checks the state it settles in: the scene, the
 * logged event, the store file and the hidden status bar. Building the fixture runs the whole
 * start-up, so the tests look at the engine straight away, without waiting. The last test starts
 * the app a second time over a documents folder it cannot use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app_fixture.h"

namespace app {
namespace {

TEST(StartUp, EndsOnTheHomeSceneWithItsEventLoggedAndTheStoreOnDisk) {
  testing::AppFixture app;
  EXPECT_EQ(app.driver->currentScene(), "main_menu");
  const auto& events = app.engine().analytics().events();
  EXPECT_NE(std::find(events.begin(), events.end(), "【APP】啟動"), events.end());
  EXPECT_TRUE(app.engine().analytics().started());
  EXPECT_TRUE(std::filesystem::exists(app.documents() / "preference.bin"));
  EXPECT_TRUE(app.driver->host().statusBarHidden());
}

TEST(StartUp, TheFirstChangeToTheHomeSceneIsImmediate) {
  testing::AppFixture app;
  // Checked with no wait after the launch: a fade still under way would show as a change in
  // progress or a partly transparent view.
  EXPECT_FALSE(app.engine().scenes().changing());
  EXPECT_EQ(app.engine().scenes().current()->view().alpha, 1);
}

TEST(StartUp, TheAnalyticsKeyDependsOnThePlatform) {
  testing::AppFixture ios({.platform = platform::PlatformName::ios});
  testing::AppFixture android({.platform = platform::PlatformName::android});
  const std::string iosKey = ios.engine().analytics().applicationKey();
  const std::string androidKey = android.engine().analytics().applicationKey();
  EXPECT_NE(iosKey, androidKey);
  for (const std::string& key : {iosKey, androidKey}) {
    EXPECT_EQ(key.size(), 20u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }));
  }
}

TEST(StartUp, AReadOnlyDocumentsFolderLeavesTheAppRunning) {
  testing::AppFixture app;
  std::filesystem::remove_all(app.documents());
  // A file where the folder should be: nothing can be written inside it, even as root.
  std::ofstream(app.documents()) << "not a folder";
  app.restart();
  EXPECT_EQ(app.driver->currentScene(), "main_menu");
  auto table = app.engine().automation().value("game_table");
  ASSERT_TRUE(table.has_value());
  // With nothing readable on disk the table is the default, three rows of four games, none played.
  EXPECT_EQ(table->dump(), "[[0,0,0,0],[0,0,0,0],[0,0,0,0]]");
  std::filesystem::remove(app.documents());
}

}  // namespace
}  // namespace app
