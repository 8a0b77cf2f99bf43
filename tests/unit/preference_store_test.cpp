// The preference store over real files: defaults, the index, the cache and its
// not-yet-loaded marks, new runs on the same folder, and files it cannot read or write.
#include "app/preference.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "app/preference_codec.h"
#include "tests/unit/preference_test_folders.h"

namespace {

using app::Preference;
using app::StoredTable;
using app::StoredValue;
using test_support::TestFolders;

// The same constants that `AppRun` hands to its store, so the expected addresses cannot drift from
// the ones in use.
const app::PreferenceBuiltIns& builtIns = test_support::kBuiltIns;
using test_support::AppRun;

// Built by hand instead of asked from the store, so a changed default shows up as a failure.
StoredValue gameTableDefault() {
  StoredValue row = StoredValue::list({0, 0, 0, 0});
  return StoredValue::list({row, row, row});
}

// As a set, the lines lose their order and repetitions, and a last line without a line feed counts
// too. Tests that care about the index's exact bytes compare the document itself.
std::set<std::string> lines(const std::string& text) {
  std::set<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) found.insert(line);
  return found;
}

// Loading alone stores no defaults. The first `getValue` of a key with a stored default writes its
// key file and adds it to the index, while later reads without an answer leave the folder as it
// was.
TEST(PreferenceStore, AFreshInstallStoresDefaultsOnFirstReadOnly) {
  TestFolders folders;
  AppRun run(folders);
  EXPECT_EQ(folders.document("preference.bin"), "");
  EXPECT_EQ(run.store.getValue("game_table"), gameTableDefault());
  EXPECT_EQ(folders.document("game_table"), *app::encodeStoredValue(gameTableDefault()));
  EXPECT_EQ(folders.document("preference.bin"), "game_table\n");
  EXPECT_FALSE(run.store.getValue("userName"));
  EXPECT_FALSE(run.store.getValue("background_width"));  // answered by `system` only
  EXPECT_EQ(folders.documentNames(), (std::set<std::string>{"game_table", "preference.bin"}));
  // Kept after the folder listing, since a first read can store a default and so add a file.
  EXPECT_EQ(run.store.getBool("test_game"), true);
}

// The built-in address wins over a saved value and over a file changed between runs. Reading also
// repairs the file: the saved address does reach the disk, and the next `getString` overwrites it.
TEST(PreferenceStore, ServerUrlIsTheBuiltInAddressOnEveryRead) {
  TestFolders folders;
  {
    AppRun run(folders);
    run.store.save("server_url", "http://elsewhere.example");
    EXPECT_EQ(folders.document("server_url"), "http://elsewhere.example||__||s");
    EXPECT_EQ(run.store.getString("server_url"), builtIns.serverUrl);
    EXPECT_EQ(folders.document("server_url"), builtIns.serverUrl + "||__||s");
  }
  folders.plantDocument("server_url", "http://elsewhere.example||__||s");
  AppRun next(folders);
  EXPECT_EQ(next.store.getString("server_url"), builtIns.serverUrl);
}

// The first store is gone before the second one loads, so the second can know these values only
// from the files.
TEST(PreferenceStore, ValuesSurviveANewRunUnchanged) {
  StoredValue games = gameTableDefault();
  games.table()[1.0].table()[2.0] = 1;
  games.table()[3.0].table()[4.0] = 2;
  // Only the first and last of the 21 days are set, so an entry lost or shifted at either end
  // changes the result.
  std::vector<StoredValue> days(21, false);
  days[0] = days[20] = true;
  // Covers each kind of value, plus the cases easily confused on disk: "1" beside 1.0 as a key,
  // empty tables, text ending in a line feed, and the string "1" beside real numbers.
  const std::map<std::string, StoredValue> values = {
      {"checkIn_table", StoredValue::list(days)},
      {"game_table", games},
      {"lottery_table", StoredValue::list({true, false, true, false})},
      {"keyed", StoredTable{{"1", "string key"}, {1.0, "number key"}, {"title", "news"}}},
      {"empty", StoredTable{}},
      {"nestedEmpty", StoredTable{{"inner", StoredTable{}}, {1.0, StoredTable{}}}},
      {"userAddress", "台北市\n中正區\n"},
      {"test_game", true},
      {"server_news_version", 0.9},
      {"seconds", 1409392800},
      {"checkIn_id", 12},
      {"third_video_id", "1"},
  };
  TestFolders folders;
  {
    AppRun run(folders);
    run.store.save(values);
  }
  AppRun next(folders);
  for (const auto& [key, value] : values) {
    SCOPED_TRACE(key);
    EXPECT_EQ(next.store.getValue(key), value);
  }
  // The maps must match exactly, so this also shows that the new run added no keys of its own.
  EXPECT_EQ(next.store.getAllValues(), values);
}

TEST(PreferenceStore, ASavedValueTakesEffectAtOnce) {
  TestFolders folders;
  AppRun run(folders);
  // The dereference relies on `game_table` having a default; a key without one gives an empty
  // optional here.
  StoredValue games = *run.store.getValue("game_table");
  games.table()[2.0].table()[3.0] = 1;  // a caller's copy, not the store's value
  EXPECT_EQ(run.store.getValue("game_table"), gameTableDefault());
  run.store.save("game_table", games);
  EXPECT_EQ(run.store.getValue("game_table"), games);
  EXPECT_EQ(lines(folders.document("preference.bin")), std::set<std::string>{"game_table"});
}

// The index decides which key files a new run knows. Without it `game_table` falls back to its
// default and is stored again, while the `userName` file stays on disk but is no longer consulted.
TEST(PreferenceStore, RemovingTheIndexResetsTheStoreAtTheNextStart) {
  TestFolders folders;
  StoredValue passed = gameTableDefault();
  passed.table()[1.0].table()[1.0] = 1;
  {
    AppRun run(folders);
    run.store.save({{"game_table", passed}, {"userName", "小明"}});
  }
  ASSERT_TRUE(folders.files().remove(platform::Folder::Documents, "preference.bin"));
  AppRun next(folders);
  EXPECT_EQ(next.store.getValue("game_table"), gameTableDefault());
  EXPECT_FALSE(next.store.getValue("userName"));
  EXPECT_TRUE(folders.hasDocument("userName"));
  EXPECT_EQ(lines(folders.document("preference.bin")), std::set<std::string>{"game_table"});
}

// The running store still holds its keys in memory. Reading `server_url` stores the built-in
// address, and that write puts all known keys back into the index, not just this one.
TEST(PreferenceStore, ReadingServerUrlAfterRemovingTheIndexBringsItBack) {
  TestFolders folders;
  AppRun run(folders);
  run.store.save({{"userName", "小明"}, {"testMode", true}});
  ASSERT_TRUE(run.files.remove(platform::Folder::Documents, "preference.bin"));
  // Called for its effect on the files; the answer itself is not needed.
  run.store.getValue("server_url");
  EXPECT_EQ(lines(folders.document("preference.bin")),
            (std::set<std::string>{"server_url", "testMode", "userName"}));
}

// A second run is needed because keys loaded from the index start out marked as not yet loaded. If
// `getAllValues` cleared the marks, the last read would answer "first" from the cache and miss the
// file changed underneath.
TEST(PreferenceStore, GetAllValuesReadsMarkedKeysButKeepsTheirMarks) {
  TestFolders folders;
  {
    AppRun run(folders);
    run.store.save({{"userName", "first"}, {"userPhoneNum", "0912"}});
  }
  AppRun next(folders);
  EXPECT_EQ(next.store.getAllValues(),
            (std::map<std::string, StoredValue>{{"userName", "first"}, {"userPhoneNum", "0912"}}));
  // Still marked: the next read goes to the file.
  folders.plantDocument("userName", "second||__||s");
  EXPECT_EQ(next.store.getString("userName"), "second");
}

// Every case starts with an index that names `userName` and a file that gives no value. The same
// run must find the value once a good file appears, so a failed read may not be remembered as an
// answer.
TEST(PreferenceStore, AKeyFileThatGivesNoValueKeepsItsMark) {
  struct Case {
    const char* what;
    std::function<void(const TestFolders&)> spoil;
  } cases[] = {
      {"missing", [](const TestFolders&) {}},
      {"empty", [](const TestFolders& f) { f.plantDocument("userName", ""); }},
      {"garbage", [](const TestFolders& f) { f.plantDocument("userName", "<t>\nx\n<#t>"); }},
      {"truncated", [](const TestFolders& f) { f.plantDocument("userName", "<t>\n1!!!0!!!n"); }},
      {"huge",
       [](const TestFolders& f) {
         // The suffix is a valid ending, so the size is the only reason to refuse this file.
         f.plantDocument("userName", std::string(app::kMaxPreferenceFile + 1, 'x') + "||__||s");
       }},
      {"a directory",
       [](const TestFolders& f) { std::filesystem::create_directory(f.documents / "userName"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolders folders;
    folders.plantDocument("preference.bin", "userName\n");
    c.spoil(folders);
    AppRun run(folders);
    EXPECT_FALSE(run.store.getValue("userName"));
    EXPECT_TRUE(run.store.getAllValues().empty());
    // Clears whatever the case left behind: it removes a file or an empty directory and does
    // nothing when the name is absent.
    std::filesystem::remove(folders.documents / "userName");
    folders.plantDocument("userName", "小明||__||s");
    EXPECT_EQ(run.store.getString("userName"), "小明");
  }
}

// A file cannot take the directory's place, so the save fails on disk. The cache still answers for
// this run, and the directory is left standing.
TEST(PreferenceStore, SavingOverAKeyFileThatIsADirectoryKeepsTheValueForTheRun) {
  TestFolders folders;
  std::filesystem::create_directory(folders.documents / "userName");
  AppRun run(folders);
  run.store.save("userName", "小明");
  EXPECT_EQ(run.store.getString("userName"), "小明");
  EXPECT_TRUE(std::filesystem::is_directory(folders.documents / "userName"));
}

// Of the six lines only `userName` counts, and once. `../outside`, the empty line and `a.b` are
// not plain keys, and `trailing` has no line feed, as if its write had been cut short, so it is
// ignored although its file is readable. The next save rewrites the index without the rejected
// lines.
TEST(PreferenceStore, TheIndexNamesOnlyPlainKeysEndingInALineFeed) {
  TestFolders folders;
  folders.plantDocument("preference.bin", "userName\n../outside\n\na.b\nuserName\ntrailing");
  folders.plantDocument("userName", "小明||__||s");
  folders.plantDocument("trailing", "x||__||s");
  AppRun run(folders);
  EXPECT_EQ(run.store.getAllValues(), (std::map<std::string, StoredValue>{{"userName", "小明"}}));
  EXPECT_FALSE(run.store.getValue("trailing"));
  run.store.save("testMode", true);
  EXPECT_EQ(folders.document("preference.bin"), "testMode\nuserName\n");
}

TEST(PreferenceStore, KeysThatAreNotPlainFileNamesLiveOnlyInTheCache) {
  TestFolders folders;
  AppRun run(folders);
  // Each key would do damage as a file name or an index line: `preference.bin` would overwrite the
  // index, a line feed would split one entry into two, and `../outside` would land in the parent
  // folder, which the last check looks at.
  for (const char* key :
       {"../outside", "a/b", "preference.bin", "", "with space", ".zolbi-tmp-x", "line\nfeed", "."}) {
    SCOPED_TRACE(key);
    run.store.save(key, "value");
    EXPECT_EQ(run.store.getString(key), "value");
  }
  EXPECT_EQ(folders.documentNames(), std::set<std::string>{"preference.bin"});
  EXPECT_EQ(folders.document("preference.bin"), "");
  EXPECT_FALSE(std::filesystem::exists(folders.root / "outside"));
}

// The planted file has the temporary prefix and half a table, as a write stopped midway would
// leave it. Loading must delete it without treating it as a key.
TEST(PreferenceStore, LoadingRemovesLeftoversOfInterruptedWrites) {
  TestFolders folders;
  folders.plantDocument(".zolbi-tmp-Ab12Cd", "<t>\n1!!!0!!!n");
  AppRun run(folders);
  EXPECT_EQ(folders.documentNames(), std::set<std::string>{"preference.bin"});
}

TEST(PreferenceStore, AnIndexThatExistsButCannotBeReadIsLeftAlone) {
  TestFolders folders;
  // A directory with something inside can be neither read as an index nor replaced by a file, so
  // it stands for an index that exists but is out of reach. Saves must then work from memory.
  std::filesystem::create_directories(folders.documents / "preference.bin" / "inside");
  AppRun run(folders);
  run.store.save("userName", "小明");
  EXPECT_EQ(run.store.getString("userName"), "小明");
  EXPECT_TRUE(std::filesystem::exists(folders.documents / "preference.bin" / "inside"));
}

// `system` hands out defaults without storing them: changing one answer leaves the next untouched,
// and after all these calls the folder still holds the index alone.
TEST(PreferenceStore, SystemAnswersFreshCopiesOfTheBuiltInDefaults) {
  TestFolders folders;
  AppRun run(folders);
  StoredValue games = run.store.system("game_table");
  games.table()[1.0].table()[1.0] = 1;
  EXPECT_EQ(run.store.system("game_table"), gameTableDefault());
  // Kinds matter as well as contents, since values of different kinds never compare equal:
  // `background_width` is the text "640", but `local_news_version` is the number 0. A key without
  // a default answers "no setting".
  struct Case {
    const char* key;
    StoredValue value;
  } cases[] = {
      {"userName", "no setting"},
      {"server_url", builtIns.serverUrl},
      {"banner_ad_url", builtIns.bannerAdUrl},
      {"banner_ad_open_url", builtIns.bannerAdOpenUrl},
      {"background_width", "640"},
      {"background_height", "1138"},
      {"advertising1_time", "720"},
      {"local_news_version", 0},
      {"test_checkIn", false},
      {"checkIn_id", "0"},
      {"checkIn_table", StoredValue::list(std::vector<StoredValue>(21, false))},
      {"next_time_text", "暫無打卡活動，記得常回來看看喔！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(run.store.system(c.key), c.value);
  }
  EXPECT_EQ(folders.documentNames(), std::set<std::string>{"preference.bin"});
}

// Typed reads do not convert. A stored value of another kind gives no value, even when its text
// looks like a number.
TEST(PreferenceStore, TypedReadsAnswerOnlyValuesOfTheirKind) {
  TestFolders folders;
  AppRun run(folders);
  EXPECT_EQ(run.store.getString("premiere_time"), "2014-08-30T18:00:00Z");
  EXPECT_EQ(run.store.getNumber("activity_version"), 0);
  EXPECT_EQ(run.store.getBool("testMode"), false);
  EXPECT_EQ(run.store.getTable("lottery_table")->size(), 4u);
  EXPECT_FALSE(run.store.getNumber("checkIn_id"));  // the text "0" until the first event
  EXPECT_FALSE(run.store.getString("testMode"));
  EXPECT_FALSE(run.store.getBool("userName"));
}

// The folder refuses every write: the store keeps working on its cache, and files written
// before keep their old values for the next run.
TEST(PreferenceStore, AFolderThatRefusesWritesLeavesValuesInMemory) {
  struct Case {
    const char* what;
    std::function<bool(const TestFolders&)> refuseWrites;  // false: not possible here
  } cases[] = {
      {"read-only folder",
       [](const TestFolders& f) {
         // Leaves the folder readable and searchable, so existing files can still be opened but
         // none can be created, renamed or removed.
         std::filesystem::permissions(
             f.documents, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         return ::geteuid() != 0;  // permissions do not bind the superuser
       }},
      {"folder path that is a file",
       [](const TestFolders& f) {
         // With a plain file at the folder's path, nothing below it can be opened or created. The
         // files planted earlier are gone too.
         std::filesystem::remove_all(f.documents);
         std::ofstream(f.documents) << "not a folder";
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolders folders;
    folders.plantDocument("preference.bin", "userName\n");
    folders.plantDocument("userName", "old||__||s");
    if (!c.refuseWrites(folders)) {
      std::cout << "[  SKIPPED ] " << c.what << ": writes cannot be refused for this user\n";
      continue;
    }
    AppRun run(folders);
    EXPECT_EQ(run.store.getValue("game_table"), gameTableDefault());
    run.store.save("userName", "new");
    run.store.save("userPhoneNum", "0912");
    EXPECT_EQ(run.store.getString("userName"), "new");
    // The three are `game_table`, whose default was taken on the read above, and the two saved
    // keys. None of the new values reached the disk.
    EXPECT_EQ(run.store.getAllValues().size(), 3u);
    // Gives the write permission back before the files are inspected, and lets the folder be
    // deleted afterwards.
    std::filesystem::permissions(folders.documents, std::filesystem::perms::owner_all);
    // Only the read-only case still has a folder to look into. There the old value and the old
    // index must be intact, byte for byte.
    if (std::filesystem::is_directory(folders.documents)) {
      EXPECT_EQ(folders.document("userName"), "old||__||s");
      EXPECT_EQ(folders.document("preference.bin"), "userName\n");
    }
  }
}

}  // namespace
