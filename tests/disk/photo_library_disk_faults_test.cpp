// The photo library on a disk that fails at any step of adding a picture: nothing is added
// that is reported as not added, no picture is torn or left half-made, and the next picture
// after the fault is added.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/file_names.h"
#include "platform/core/files.h"
#include "platform/core/photo_library.h"
#include "tests/disk/disk_fault_rows.h"
#include "tests/unit/preference_test_folders.h"

namespace {

using test_support::DiskFault;
using test_support::DiskFaultKind;

std::string picture(char fill) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + std::string(5000, fill);
}

// Every file of the folder, by name.
std::vector<std::string> folderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class PhotoLibraryDiskFaults : public testing::TestWithParam<DiskFaultKind> {};

TEST_P(PhotoLibraryDiskFaults, APictureIsAddedWholeOrNotAtAll) {
  const DiskFaultKind& row = GetParam();
  test_support::TestFolders folders;
  platform::PhotoLibrary library(folders.root / "library", app::fileNames);
  ASSERT_TRUE(library.add(picture('a')));
  {
    DiskFault fault(row, library.folder());
    EXPECT_EQ(library.add(picture('b')), row.saves);
    ASSERT_GT(fault.struck(), 0) << "the fault never struck";
  }
  std::vector<std::string> kept = library.pictures();
  EXPECT_EQ(folderNames(library.folder()), kept) << "a temporary file was left behind";
  ASSERT_EQ(kept.size(), row.saves ? 2u : 1u);
  EXPECT_EQ(platform::Files::readFile(library.folder() / kept.back()),
            picture(row.saves ? 'b' : 'a'));

  ASSERT_TRUE(library.add(picture('c')));
  kept = library.pictures();
  ASSERT_EQ(kept.size(), row.saves ? 3u : 2u);
  EXPECT_EQ(platform::Files::readFile(library.folder() / kept.back()), picture('c'));
}

INSTANTIATE_TEST_SUITE_P(EveryStep, PhotoLibraryDiskFaults,
                         testing::ValuesIn(test_support::diskFaultRows()), test_support::RowName());

}  // namespace
