// The photo library: pictures are added under new names, never over a file already there,
// and a save that cannot happen says so.
#include "platform/core/photo_library.h"
#include "app/file_names.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/files.h"
#include "tests/unit/preference_test_folders.h"

namespace {

using platform::PhotoLibrary;
using test_support::TestFolders;

// Checks how pictures are added to a library folder. The file extension follows from the leading
// bytes of the data, and the number in the name comes from one series shared by both kinds. Tests
// add pictures and then compare the listed names or the bytes on disk. A refused save must return
// false and leave the listing as it was.
const std::string jpeg = std::string("\xff\xd8\xff\xe0", 4) + "jpeg body";
// The text after the signature is no real image data, so a save does not depend on the picture
// being decodable.
const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "png body";

// A file that cannot be opened gives an empty string, so a missing picture fails the comparison
// with its bytes.
std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PhotoLibrary, EachSaveAddsAPictureNamedForItsKindAndTheFolderIsMadeWhenMissing) {
  TestFolders folders;
  PhotoLibrary library(folders.root / "Pictures" / "ZOLBI DEDU", app::fileNames);
  ASSERT_TRUE(library.add(jpeg));
  ASSERT_TRUE(library.add(jpeg));
  ASSERT_TRUE(library.add(png));
  const std::vector<std::string> expected{"ZOLBI_DEDU_0001.jpg", "ZOLBI_DEDU_0002.jpg",
                                          "ZOLBI_DEDU_0003.png"};
  EXPECT_EQ(library.pictures(), expected);
  EXPECT_EQ(contentOf(library.folder() / expected[2]), png);
}

TEST(PhotoLibrary, APictureAlreadyThereIsNeverOverwritten) {
  TestFolders folders;
  PhotoLibrary library(folders.root / "library", app::fileNames);
  std::filesystem::create_directories(library.folder());
  // Only one picture, but it holds the number the next save would take first.
  std::ofstream(library.folder() / "ZOLBI_DEDU_0002.jpg") << "kept";
  // The save moves past the taken 0002 to 0003 and does not go back to fill the gap at 0001.
  ASSERT_TRUE(library.add(jpeg));
  EXPECT_EQ(contentOf(library.folder() / "ZOLBI_DEDU_0002.jpg"), "kept");
  EXPECT_EQ(contentOf(library.folder() / "ZOLBI_DEDU_0003.jpg"), jpeg);
}

TEST(PhotoLibrary, ASaveThatCannotHappenReportsFailureAndAddsNothing) {
  TestFolders folders;
  const auto blocked = folders.root / "a_file";
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // library is pointed at it.
  std::ofstream(blocked) << "not a folder";
  struct Case {
    const char* name;
    std::filesystem::path folder;
    std::string bytes;
  } cases[] = {
      {"not a picture", folders.root / "library", "GIF89a..."},
      {"empty bytes", folders.root / "library", ""},
      {"the folder is a file", blocked, jpeg},
      {"a folder inside a file", blocked / "inside", jpeg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhotoLibrary library(c.folder, app::fileNames);
    EXPECT_FALSE(library.add(c.bytes));
    // Listing has to cope with a folder that is missing or is a plain file, and gives an empty
    // list.
    EXPECT_TRUE(library.pictures().empty());
  }
}

TEST(PhotoLibrary, AddsAFileOfTheAppFolders) {
  TestFolders folders;
  std::filesystem::create_directories(folders.resources / "assets" / "checkinpics");
  std::ofstream(folders.resources / "assets" / "checkinpics" / "pic_7.png") << png;
  const platform::Files files = folders.files();
  PhotoLibrary library(folders.root / "library", app::fileNames);
  EXPECT_TRUE(
      library.addFile(files, platform::ImageFolder::resources, "assets/checkinpics/pic_7.png"));
  EXPECT_FALSE(library.addFile(files, platform::ImageFolder::resources, "assets/missing.png"));
  // A path with a parent step is refused. Neither failed call adds anything, as the list below
  // still holds one name.
  EXPECT_FALSE(library.addFile(files, platform::ImageFolder::resources, "../resources/x.png"));
  EXPECT_EQ(library.pictures(), std::vector<std::string>{"ZOLBI_DEDU_0001.png"});
}

TEST(PhotoLibrary, LeftoversOfAnAddCutShortGoAndThePicturesStay) {
  TestFolders folders;
  PhotoLibrary library(folders.root / "library", app::fileNames);
  ASSERT_TRUE(library.add(jpeg));
  std::ofstream(library.folder() / ".zolbi-tmp-a1b2c3") << "half a picture";
  std::ofstream(library.folder() / ".tmp-a1b2c3") << "another program's";
  // Of the two temporary files, only the one with the .zolbi-tmp- prefix goes. The other stays in
  // the folder, but pictures() does not list it.
  library.removeLeftovers();
  EXPECT_FALSE(std::filesystem::exists(library.folder() / ".zolbi-tmp-a1b2c3"));
  EXPECT_TRUE(std::filesystem::exists(library.folder() / ".tmp-a1b2c3"));
  EXPECT_EQ(library.pictures(), std::vector<std::string>{"ZOLBI_DEDU_0001.jpg"});
}

}  // namespace
