// The short round of the crash test, on a fixed seed: the app killed at 50 random writes
// leaves no torn file, no lost value, and no temporary file that a restart keeps.
#include <gtest/gtest.h>

#include "tests/crash/crash_rounds.h"

namespace {

TEST(CrashConsistency, KilledAtRandomWritesTheAppLeavesEveryFileWholeAndLosesNoValue) {
  const crash::CrashFigures figures = crash::runCrashRounds({.binaries = ZOLBI_BINARIES,
                                                             .resources = ZOLBI_RESOURCES,
                                                             .flow = ZOLBI_CRASH_FLOW,
                                                             .seed = 20261225,
                                                             .kills = 50});
  for (const std::string& problem : figures.problems) ADD_FAILURE() << problem;
  EXPECT_EQ(figures.kills, 50) << "the app ended too often before its kill";
  EXPECT_EQ(figures.tornFiles, 0);
  EXPECT_EQ(figures.lostValues, 0);
}

}  // namespace
