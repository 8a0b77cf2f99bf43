// A sandbox for the whole app: the working folder, home, cache and temporary folders of the
// process all lie under one root, so a file the app writes anywhere but its own folders shows
// up there. Also the store and the temporary folder as they stood at a moment, to compare with
// later.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app_fixture.h"
#include "scratch_folder.h"

namespace app::testing {

// Points the process's working folder and every folder a library might write to (home, XDG
// data, cache and configuration, the temporary folder) under one fresh root, and back again.
class Sandbox {
 public:
  Sandbox()
      : root_(scratchFolder("zolbi-sandbox-")), previousFolder_(std::filesystem::current_path()) {
    for (const auto& [variable, folder] : kFolders) {
      if (const char* value = std::getenv(variable)) previous_[variable] = value;
      std::filesystem::create_directories(root_ / folder);
      setenv(variable, (root_ / folder).c_str(), 1);
    }
    std::filesystem::create_directories(root_ / "work");
    std::filesystem::current_path(root_ / "work");
  }
  ~Sandbox() {
    std::filesystem::current_path(previousFolder_);
    for (const auto& [variable, folder] : kFolders) {
      auto previous = previous_.find(variable);
      if (previous == previous_.end()) {
        unsetenv(variable);
      } else {
        setenv(variable, previous->second.c_str(), 1);
      }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Every file under the root that lies in none of `allowed`.
  std::vector<std::string> filesOutside(const std::vector<std::filesystem::path>& allowed) const {
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      if (!entry.is_regular_file() && !entry.is_symlink()) continue;
      const std::string path = entry.path().string();
      bool inside = false;
      for (const auto& folder : allowed) inside = inside || path.starts_with(folder.string() + "/");
      if (!inside) stray.push_back(path);
    }
    return stray;
  }

 private:
  static constexpr std::pair<const char*, const char*> kFolders[] = {
      {"HOME", "home"},
      {"XDG_DATA_HOME", "home/.local/share"},
      {"XDG_CACHE_HOME", "home/.cache"},
      {"XDG_CONFIG_HOME", "home/.config"},
      {"TMPDIR", "tmp"}};

  std::filesystem::path root_;
  std::filesystem::path previousFolder_;
  std::map<std::string, std::string> previous_;
};

// A fresh folder of the test's own, removed with it.
class ScratchFolderOwner {
 public:
  explicit ScratchFolderOwner(const std::string& prefix) : folder_(scratchFolder(prefix)) {
    std::filesystem::create_directories(folder_);
  }
  ~ScratchFolderOwner() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ScratchFolderOwner(const ScratchFolderOwner&) = delete;
  ScratchFolderOwner& operator=(const ScratchFolderOwner&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The bytes of every file of a folder, by name.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  if (!std::filesystem::exists(folder)) return contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    contents[entry.path().filename().string()] = bytes.str();
  }
  return contents;
}

// The keys whose values differ between two readings of the store, leaving out `mayChange`.
inline std::vector<std::string> changedValues(const std::map<std::string, StoredValue>& before,
                                              const std::map<std::string, StoredValue>& after,
                                              const std::vector<std::string>& mayChange) {
  std::vector<std::string> changed;
  auto note = [&](const std::string& key, const std::string& was, const std::string& is) {
    if (std::find(mayChange.begin(), mayChange.end(), key) == mayChange.end()) {
      changed.push_back(key + ": " + was + " -> " + is);
    }
  };
  auto text = [](const std::map<std::string, StoredValue>& values, const std::string& key) {
    auto found = values.find(key);
    return found == values.end() ? std::string("(none)") : toJson(found->second).dump();
  };
  for (const auto& [key, value] : before) {
    if (text(after, key) != toJson(value).dump()) note(key, toJson(value).dump(), text(after, key));
  }
  for (const auto& [key, value] : after) {
    if (!before.contains(key)) note(key, "(none)", toJson(value).dump());
  }
  return changed;
}

}  // namespace app::testing
