// The preference store on a disk that fails at any step of a write: the old value stays
// readable, the run goes on with the new one, and the first save after the fault writes it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "app/preference_codec.h"
#include "tests/disk/disk_fault_rows.h"
#include "tests/unit/preference_test_folders.h"

namespace {

using app::StoredValue;
using test_support::AppRun;
using test_support::DiskFault;
using test_support::DiskFaultKind;
using test_support::TestFolders;

const StoredValue oldTable =
    StoredValue::list({StoredValue::list({1, 0, 0, 0}), StoredValue::list({0, 0, 0, 0})});
const StoredValue newTable =
    StoredValue::list({StoredValue::list({1, 1, 2, 0}), StoredValue::list({0, 0, 0, 1})});

ino_t inode(const TestFolders& folders, const char* name) {
  struct stat info {};
  return ::lstat((folders.documents / name).c_str(), &info) == 0 ? info.st_ino : 0;
}

class StoreDiskFaults : public testing::TestWithParam<DiskFaultKind> {};

TEST_P(StoreDiskFaults, TheOldValueStaysAndTheNextSaveWritesTheNewOne) {
  const DiskFaultKind& row = GetParam();
  TestFolders folders;
  AppRun(folders).store.save("game_table", oldTable);
  const std::set<std::string> names = folders.documentNames();

  AppRun run(folders);
  {
    DiskFault fault(row, folders.documents);
    run.store.save("game_table", newTable);
    ASSERT_GT(fault.struck(), 0) << "the fault never struck";
    EXPECT_EQ(run.store.getValue("game_table"), newTable) << "the run lost the value";
  }
  EXPECT_EQ(folders.documentNames(), names) << "a temporary file was left behind";
  const StoredValue& onDisk = test_support::newBytesInPlace(row) ? newTable : oldTable;
  EXPECT_EQ(app::decodeStoredValue(folders.document("game_table")), onDisk);
  EXPECT_EQ(AppRun(folders).store.getValue("game_table"), onDisk) << "a restart read otherwise";

  // The disk is sound again: the next save, of another key, writes what the fault held back,
  // whole, also where the new bytes already stood there unsynced: a new file replaces it.
  const ino_t failedFile = inode(folders, "game_table");
  run.store.save("userName", StoredValue("小明"));
  if (!row.saves) {
    EXPECT_NE(inode(folders, "game_table"), failedFile) << "the failed write was not made again";
  }
  AppRun restart(folders);
  EXPECT_EQ(restart.store.getValue("game_table"), newTable);
  EXPECT_EQ(restart.store.getValue("userName"), StoredValue("小明"));
}

INSTANTIATE_TEST_SUITE_P(EveryStep, StoreDiskFaults,
                         testing::ValuesIn(test_support::diskFaultRows()), test_support::RowName());

}  // namespace
