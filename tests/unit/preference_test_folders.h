// A fresh set of app folders under the system's temporary folder for one test, removed with
// the test; plus direct file access, so tests can plant and inspect files byte for byte, and
// a run of the store on them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/file_names.h"
#include "app/preference.h"
#include "platform/core/files.h"

namespace test_support {

class TestFolders {
 public:
  TestFolders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolbi-test-XXXXXX").string();
    root = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    documents = root / "documents";
    temporary = root / "temporary";
    resources = root / "resources";
    for (const auto& folder : {documents, temporary, resources}) {
      std::filesystem::create_directory(folder);
    }
  }
  ~TestFolders() {
    std::error_code ignored;
    std::filesystem::permissions(documents, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root, ignored);
  }
  TestFolders(const TestFolders&) = delete;
  TestFolders& operator=(const TestFolders&) = delete;

  platform::Files files() const {
    return platform::Files(documents, temporary, resources, app::fileNames.temporaryPrefix);
  }

  std::string document(const std::string& name) const {
    std::ifstream in(documents / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void plantDocument(const std::string& name, const std::string& bytes) const {
    std::ofstream(documents / name, std::ios::binary) << bytes;
  }
  bool hasDocument(const std::string& name) const {
    return std::filesystem::exists(documents / name);
  }
  // Every name in the documents folder.
  std::set<std::string> documentNames() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(documents)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::filesystem::path root, documents, temporary, resources;
};

inline const app::PreferenceBuiltIns kBuiltIns{
    "http://127.0.0.1:8080", "http://127.0.0.1:8080/banner", "http://127.0.0.1:8080/site"};

// One run of the app on the test's folders: a store loaded at start-up.
struct AppRun {
  explicit AppRun(const TestFolders& folders) : files(folders.files()), store(files, kBuiltIns) {
    store.load();
  }
  platform::Files files;
  app::Preference store;
};

}  // namespace test_support
