// The video lists' thumbnails of the temporary folder kept within their budget, oldest first.
#include "app/thumbnail_budget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "preference_test_folders.h"

namespace app {
namespace {

// Fills a fresh temporary folder for each case, calls keepThumbnailsWithin with a budget and the
// name just stored, and compares the names left with the case's set. The other files are added to
// every expected set, so they must outlive even the smallest budget.
TEST(ThumbnailBudget, TheOldestThumbnailsGoUntilTheRestFitButNeverTheOneJustStored) {
  struct Case {
    const char* name;
    std::uint64_t budget;
    const char* kept;
    std::set<std::string> left;
  };
  // Four thumbnails of 10 bytes, video_first_1 the oldest, and two other files of the folder.
  const std::set<std::string> others = {"0image.png", "1409500800_2.png"};
  // At 20 the oldest is the one just stored: its 10 bytes count, which leaves room for one more,
  // the newest. At 40 the four just fit, so the other files' bytes are not counted.
  const Case cases[] = {
      {"within the budget",
       40,
       "video_third_9_1.png",
       {"video_first_1.png", "video_second_5.png", "video_first_3.png", "video_third_9_1.png"}},
      {"one too many",
       30,
       "video_third_9_1.png",
       {"video_second_5.png", "video_first_3.png", "video_third_9_1.png"}},
      {"room for one", 10, "video_third_9_1.png", {"video_third_9_1.png"}},
      {"the oldest just stored",
       20,
       "video_first_1.png",
       {"video_first_1.png", "video_third_9_1.png"}},
  };
  for (const auto& c : cases) {
    test_support::TestFolders folders;
    platform::Files files = folders.files();
    // Write times are set by hand a minute apart, beginning an hour ago, so age doesn't hang on
    // how fast the files are written.
    const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    int age = 0;
    for (const char* name :
         {"video_first_1.png", "video_second_5.png", "video_first_3.png", "video_third_9_1.png"}) {
      std::ofstream(folders.temporary / name) << "0123456789";
      std::filesystem::last_write_time(folders.temporary / name,
                                       start + std::chrono::minutes(age++));
    }
    for (const std::string& other : others) std::ofstream(folders.temporary / other) << "older";
    keepThumbnailsWithin(files, c.budget, c.kept);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folders.temporary)) {
      left.insert(entry.path().filename().string());
    }
    std::set<std::string> expected = c.left;
    expected.insert(others.begin(), others.end());
    EXPECT_EQ(left, expected) << c.name;
  }
}

}  // namespace
}  // namespace app
