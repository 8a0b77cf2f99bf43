// Every disk fault at every step of a safe write, shared by the disk-fault tables.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/disk/disk_fault.h"

namespace test_support {

inline std::vector<DiskFaultKind> diskFaultRows() {
  using platform::WriteStep;
  struct Step {
    WriteStep step;
    const char* name;
  };
  const Step steps[] = {{WriteStep::openTemporary, "OpeningTheTemporaryFile"},
                        {WriteStep::write, "Writing"},
                        {WriteStep::syncFile, "SyncingTheFile"},
                        {WriteStep::closeFile, "ClosingTheFile"},
                        {WriteStep::name, "Renaming"},
                        {WriteStep::syncFolder, "SyncingTheFolder"}};
  std::vector<DiskFaultKind> rows;
  for (const Step& s : steps) {
    rows.push_back({std::string("NoSpaceWhile") + s.name, s.step, ENOSPC});
    rows.push_back({std::string("IoErrorWhile") + s.name, s.step, EIO});
  }
  rows.push_back({"AShortWriteThenNoSpace", WriteStep::write, ENOSPC, Take::half, 1});
  rows.push_back({"AWriteThatTakesNothing", WriteStep::write, 0, Take::nothing});
  rows.push_back({"ShortWritesOnly", WriteStep::write, 0, Take::half, 0, -1, true});
  rows.push_back({"AnInterruptedWrite", WriteStep::write, EINTR, Take::all, 0, 1, true});
  rows.push_back({"AnInterruptedSync", WriteStep::syncFile, EINTR, Take::all, 0, 1, true});
  rows.push_back({"AnInterruptedFolderSync", WriteStep::syncFolder, EINTR, Take::all, 0, 1, true});
  // Some file systems cannot sync a folder at all; the write stands as they allow.
  rows.push_back({"AFolderThatCannotSync", WriteStep::syncFolder, EINVAL, Take::all, 0, -1, true});
  return rows;
}

// Whether the new bytes are in the file once the write returned. A failed folder sync comes
// after the rename: the file holds the new bytes whole, though the write says it failed.
inline bool newBytesInPlace(const DiskFaultKind& row) {
  return row.saves || row.step == platform::WriteStep::syncFolder;
}

// Names each row of a table over diskFaultRows() by its fault.
struct RowName {
  std::string operator()(const testing::TestParamInfo<DiskFaultKind>& row) const {
    return row.param.name;
  }
};

}  // namespace test_support
