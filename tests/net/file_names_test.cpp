// Temporary file names built from server text never leave the temporary folder, while
// ordinary values keep their usual names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/server_link_files.h"
#include "platform/core/files.h"

namespace app::server_link {
namespace {

// Names are compared whole, so a change in how an id is written shows up here even when the new
// name would still be a valid file name.
TEST(TemporaryFileNames, OrdinaryValuesKeepTheirNames) {
  struct Case {
    std::string name;
    const char* expected;
  };
  // A whole-number double is written without a fraction, and the number 12 names the same file as
  // the text "12". At the third level the last argument follows the id with no separator, so "12"
  // and 3 give "123"; the first and second levels leave it out of the name.
  const Case cases[] = {
      {activityPictureFile(0), "0image.png"},
      {activityPictureFile(3), "3image.png"},
      {activityPictureFile("7"), "7image.png"},
      {activityPictureFile(StoredValue("0")), "0image.png"},
      {quizPictureFile(1709287200.0, 2), "1709287200_2.png"},
      {quizPictureFile("0", 4), "0_4.png"},
      {thumbnailFile(VideoLevel::first, "12", 1), "video_first_12.png"},
      {thumbnailFile(VideoLevel::first, 12, 1), "video_first_12.png"},
      {thumbnailFile(VideoLevel::second, "ab-C_9", 1), "video_second_ab-C_9.png"},
      {thumbnailFile(VideoLevel::third, "12", 3), "video_third_123.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.name, c.expected);
}

TEST(TemporaryFileNames, ServerTextNeverLeavesTheTemporaryFolder) {
  const std::filesystem::path folder = "/data/temporary";
  platform::Files files("/data/documents", folder, "/data/resources", ".zolbi-tmp-");
  // The explicit length 3 keeps the NUL inside the last string, which would otherwise end at "a".
  // ".zolbi-tmp-abc" begins with the prefix given to Files above.
  const std::string hostile[] = {
      "..",        "../x",      "/etc/passwd",         "a/b",
      "",          "%2e%2e%2f", ".zolbi-tmp-abc",      std::string(300, 'a'),
      "..\\..\\x", "a\nb",      std::string("a\0b", 3)};
  for (const std::string& text : hostile) {
    const std::string names[] = {
        activityPictureFile(text),
        quizPictureFile(text, 1),
        thumbnailFile(VideoLevel::first, text, 1),
        thumbnailFile(VideoLevel::second, text, 1),
        thumbnailFile(VideoLevel::third, text, 9),
    };
    for (const std::string& name : names) {
      EXPECT_TRUE(platform::Files::isPlainName(name)) << name;
      // A separator or ".." surviving in the name would change the parent, so equality shows the
      // file sits directly in the folder.
      EXPECT_EQ(files.path(platform::Folder::Temporary, name).parent_path(), folder) << name;
      // Common file systems take at most 255 bytes for a name, which the text of 300 letters would
      // exceed if copied whole.
      EXPECT_LT(name.size(), 256u) << name;
    }
  }
}

}  // namespace
}  // namespace app::server_link
