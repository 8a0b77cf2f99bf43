// A fresh, empty folder under the system's temporary folder, unique to this process and call,
// for the scene fixtures' files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace app::testing {

inline std::filesystem::path scratchFolder(const std::string& prefix) {
  static int counter = 0;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      (prefix + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder);
  return folder;
}

}  // namespace app::testing
