// The long round of the crash test: crash_kills [KILLS [SEED [BINARIES RESOURCES]]] (default
// 1000 kills, a seed from the clock, this build's programs) prints the kills, the torn files and
// the lost values, and every problem found.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/crash/crash_rounds.h"

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::uint32_t seed =
      argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10))
               : static_cast<std::uint32_t>(
                     std::chrono::duration_cast<std::chrono::seconds>(now).count());
  const auto started = std::chrono::steady_clock::now();
  const crash::CrashFigures figures = crash::runCrashRounds({.binaries = ZOLBI_BINARIES,
                                                             .resources = ZOLBI_RESOURCES,
                                                             .flow = ZOLBI_CRASH_FLOW,
                                                             .seed = seed,
                                                             .kills = kills,
                                                             .printProblems = true});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "seed %u: %d rounds, %d kills, %d torn files, %d lost values, %d leftovers "
      "(removed at restart), %d flows stopped at a step, %.0f s\n",
      seed, figures.rounds, figures.kills, figures.tornFiles, figures.lostValues, figures.leftovers,
      figures.stoppedFlows, seconds);
  return figures.problems.empty() && figures.kills == kills ? 0 : 1;
}
