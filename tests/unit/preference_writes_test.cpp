// The store writes a file only when its bytes change: saves and reads that change nothing leave
// every file as it is, and a file removed or changed behind the store's back is written again.
// A write replaces its file by a new one, so a file kept as it was keeps its inode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>

#include "app/preference.h"
#include "app/preference_codec.h"
#include "tests/unit/preference_test_folders.h"

namespace {

using app::StoredValue;
using test_support::TestFolders;

const app::PreferenceBuiltIns& builtIns = test_support::kBuiltIns;
using test_support::AppRun;

// The inode of every file in the documents folder.
std::map<std::string, ino_t> inodes(const TestFolders& folders) {
  // lstat does not follow links, so a name that is a link gives its own inode. A name whose lstat
  // fails gets no entry and then counts as removed, or as new if it turns up in the later look.
  std::map<std::string, ino_t> found;
  for (const std::string& name : folders.documentNames()) {
    struct stat info {};
    if (::lstat((folders.documents / name).c_str(), &info) == 0) found[name] = info.st_ino;
  }
  return found;
}

// The files whose inode differs between two looks: written, removed or come back.
std::set<std::string> rewritten(const std::map<std::string, ino_t>& before,
                                const std::map<std::string, ino_t>& after) {
  std::set<std::string> names;
  for (const auto& [name, inode] : after) {
    auto old = before.find(name);
    if (old == before.end() || old->second != inode) names.insert(name);
  }
  for (const auto& [name, inode] : before) {
    if (!after.contains(name)) names.insert(name);
  }
  return names;
}

// Opening for both reading and writing does not cut the file short, so the given bytes replace the
// first ones and the inode stays the same. The file has to exist already: this open mode creates
// none.
void overwriteInPlace(const TestFolders& folders, const std::string& name,
                      const std::string& bytes) {
  std::fstream(folders.documents / name, std::ios::in | std::ios::out | std::ios::binary) << bytes;
}

const std::string kIndex = "server_url\nuserName\n";
const std::string kName = std::string("小明") + "||__||s";

TEST(PreferenceWrites, OnlyFilesWhoseBytesChangeAreWritten) {
  struct Case {
    const char* what;
    // Runs before the first look at the inodes, so what it does to the files is not counted as a
    // write by the store.
    std::function<void(const TestFolders&)> behindTheBack;
    std::function<void(app::Preference&)> then;
    std::set<std::string> written;
  };
  auto saveName = [](const std::string& name) {
    // The name is captured by value because the returned function runs long after this call's
    // argument is gone.
    return [name](app::Preference& store) { store.save("userName", name); };
  };
  auto readServerUrl = [](app::Preference& store) { store.getValue("server_url"); };
  auto nothing = [](const TestFolders&) {};
  auto removed = [](const std::string& name) {
    return
        [name](const TestFolders& folders) { std::filesystem::remove(folders.documents / name); };
  };
  // A change made in place keeps the size, so the size cannot give it away: "S" turns the index's
  // first line into Server_url, and "x" replaces only the first byte of the stored name.
  const Case cases[] = {
      {"the same value saved again", nothing, saveName("小明"), {}},
      {"server_url read again", nothing, readServerUrl, {}},
      {"a changed value", nothing, saveName("小華"), {"userName"}},
      {"the key file removed", removed("userName"), saveName("小明"), {"userName"}},
      {"the index removed, then a save",
       removed("preference.bin"),
       saveName("小明"),
       {"preference.bin"}},
      {"the index removed, then server_url read",
       removed("preference.bin"),
       readServerUrl,
       {"preference.bin"}},
      {"the key file changed in place, same size",
       [](const TestFolders& folders) { overwriteInPlace(folders, "userName", "x"); },
       saveName("小明"),
       {"userName"}},
      {"the index changed in place, same size",
       [](const TestFolders& folders) { overwriteInPlace(folders, "preference.bin", "S"); },
       saveName("小明"),
       {"preference.bin"}},
      {"server_url replaced by another address",
       [](const TestFolders& folders) {
         // The planted address does not win: the read puts the built-in one back into the file,
         // which the check of server_url at the end of the case confirms.
         folders.plantDocument("server_url", "http://elsewhere.example||__||s");
       },
       readServerUrl,
       {"server_url"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolders folders;
    AppRun run(folders);
    run.store.getValue("server_url");
    run.store.save("userName", "小明");
    c.behindTheBack(folders);
    // Taken after the files were tampered with: a removed file is absent here and counts as
    // written once it returns, while a planted one already shows its current inode.
    const auto before = inodes(folders);
    c.then(run.store);
    EXPECT_EQ(rewritten(before, inodes(folders)), c.written);
    EXPECT_EQ(folders.document("preference.bin"), kIndex);
    EXPECT_EQ(folders.document("server_url"), builtIns.serverUrl + "||__||s");
    EXPECT_EQ(app::decodeStoredValue(folders.document("userName")), run.store.getValue("userName"));
  }
}

TEST(PreferenceWrites, ASecondRunOverUnchangedFilesWritesNothing) {
  TestFolders folders;
  const std::map<std::string, StoredValue> saved{
      {"userName", "小明"}, {"testMode", true}, {"checkIn_id", 12}};
  {
    // This run ends with the block, so anything it writes up to its destruction is in place before
    // the inodes are noted.
    AppRun run(folders);
    run.store.save(saved);
    run.store.getValue("game_table");
    run.store.getValue("server_url");
  }
  const auto before = inodes(folders);
  // Started after the look at the inodes, so a write made while the store starts up would fail the
  // test too.
  AppRun next(folders);
  next.store.save(saved);
  next.store.getValue("game_table");
  next.store.getValue("server_url");
  EXPECT_EQ(rewritten(before, inodes(folders)), std::set<std::string>{});
}

}  // namespace
