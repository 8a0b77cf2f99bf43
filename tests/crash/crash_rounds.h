// Crash consistency of the whole app: the headless app runs a flow that saves often, on one
// set of folders round after round, and is killed with SIGKILL at a random write of each
// round. After each kill every file must be whole and hold what the last finished write (or
// the one under way) gave it, and a restart of the store must read every value it had.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace crash {

struct CrashSetup {
  std::filesystem::path binaries;   // zolbi-dedu and zolbi-content-server
  std::filesystem::path resources;  // the build folder that holds assets/
  std::filesystem::path flow;       // the round's flow; ROUND in it stands for the round
  std::uint32_t seed = 1;
  int kills = 50;
  bool printProblems = false;  // print each problem as it is found, too
};

struct CrashFigures {
  int rounds = 0;
  int kills = 0;
  int tornFiles = 0;     // files that are not whole, or hold bytes no write gave them
  int lostValues = 0;    // values a restart no longer reads
  int leftovers = 0;     // temporary files of interrupted writes, which a restart removes
  int stoppedFlows = 0;  // rounds whose flow stopped at a step that did not hold (a busy machine)
  std::vector<std::string> problems;
};

CrashFigures runCrashRounds(const CrashSetup& setup);

}  // namespace crash
