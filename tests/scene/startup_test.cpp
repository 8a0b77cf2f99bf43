/*
 * Launches the whole app in a fixture and checks what a start leaves behind: the scene on screen,
 * the logged event, the analytics key and the files on disk. Each test builds its own AppFixture,
 * so the first start has already run when the first check is made. The two tests about the disk
 * then change the folders and call restart() on the same fixture, and their checks look at that
 * second start.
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
  EXPECT_FALSE(app.engine().scenes().changing());
  EXPECT_EQ(app.engine().scenes().current()->view().alpha, 1);
}

TEST(StartUp, TheAnalyticsKeyDependsOnThePlatform) {
  testing::AppFixture ios({.platform = platform::PlatformName::ios});
  testing::AppFixture android({.platform = platform::PlatformName::android});
  const std::string iosKey = ios.engine().analytics().applicationKey();
  const std::string androidKey = android.engine().analytics().applicationKey();
  EXPECT_NE(iosKey, androidKey);
  // The keys are checked for their form, 20 characters out of A to Z and 0 to 9, so a change of
  // key needs no change here.
  for (const std::string& key : {iosKey, androidKey}) {
    EXPECT_EQ(key.size(), 20u);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }));
  }
}

// Writes and downloads killed half-way leave their temporary files in the documents folder, the
// temporary folder and the photo library; a start removes those and no other program's file.
TEST(StartUp, RemovesTheLeftoversOfKilledWritesInEveryFolderAndNothingElse) {
  testing::AppFixture app;
  const std::filesystem::path folders[] = {
      app.documents(), app.documents().parent_path() / "temporary", app.photoLibrary()};
  // Near misses of the leftover's name: ".zolbi-tmpx" goes on with an x where the removed file has
  // a hyphen, so a clean-up matching the prefix ".zolbi-tmp" alone would delete it and fail here.
  const char* const kept[] = {".tmp-a1B2c3", "other.png", ".zolbi-tmpx"};
  for (const auto& folder : folders) {
    std::filesystem::create_directories(folder);
    for (const char* name : kept) std::ofstream(folder / name) << "another program's";
    std::ofstream(folder / ".zolbi-tmp-Ab12Cd") << "half a file";
  }
  app.restart();
  for (const auto& folder : folders) {
    EXPECT_FALSE(std::filesystem::exists(folder / ".zolbi-tmp-Ab12Cd")) << folder;
    for (const char* name : kept)
      EXPECT_TRUE(std::filesystem::exists(folder / name)) << folder / name;
  }
}

TEST(StartUp, AReadOnlyDocumentsFolderLeavesTheAppRunning) {
  testing::AppFixture app;
  // The folder has to go first, because a file stream cannot open a path that is a directory.
  std::filesystem::remove_all(app.documents());
  // A file where the folder should be: nothing can be written inside it, even as root.
  std::ofstream(app.documents()) << "not a folder";
  app.restart();
  EXPECT_EQ(app.driver->currentScene(), "main_menu");
  auto table = app.engine().automation().value("game_table");
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->dump(), "[[0,0,0,0],[0,0,0,0],[0,0,0,0]]");
  std::filesystem::remove(app.documents());
}

}  // namespace
}  // namespace app
