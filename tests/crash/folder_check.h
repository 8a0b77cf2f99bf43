// The crash test's look at the app's folders after a run: every file whole (store files decode,
// the index names keys, photos are whole JPEG files) and holding bytes a write gave it, and a
// restart of the store reading every value it read before.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/crash/journal.h"

namespace crash {

struct AppFolders {
  std::filesystem::path documents;
  std::filesystem::path library;
  std::filesystem::path temporary;  // only its leftovers are checked: downloads may come and go
};

struct FolderReport {
  int torn = 0;
  int lost = 0;
  int leftovers = 0;
  std::vector<std::string> problems;
};

class FolderCheck {
 public:
  explicit FolderCheck(AppFolders folders) : folders_(std::move(folders)) {}

  // Checks the folders against what the journal says, then restarts the store on them. The
  // photo library's checked pictures are removed, so that it stays small over many rounds.
  FolderReport afterRun(ExpectedFiles& expected);

 private:
  void checkFile(const std::filesystem::path& file, ExpectedFiles& expected, FolderReport& report);
  void restartStore(FolderReport& report);
  // The documents folder and the library; downloads into the temporary folder are not checked.
  bool inAppFolder(const std::filesystem::path& file) const;

  const AppFolders folders_;
  std::set<std::string> keysRead_;
  // The leftovers of the library and the temporary folder at the last check: the next run's
  // start must have removed them.
  std::set<std::string> startLeftovers_;
};

}  // namespace crash
