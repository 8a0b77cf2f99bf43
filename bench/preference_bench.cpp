// What one `save` of game_table costs against the bare safe-write steps for the same bytes
// (its file and the index), written by hand with POSIX calls. Prints both and their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/file_names.h"
#include "app/preference.h"
#include "app/preference_codec.h"

namespace {

const app::PreferenceBuiltIns builtIns{"http://127.0.0.1:8080", "http://127.0.0.1:8080/banner",
                                       "http://127.0.0.1:8080/site"};

// A fresh documents folder for one benchmark, removed afterwards.
struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolbi-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

app::StoredValue gameTable() {
  app::StoredValue row = app::StoredValue::list({1, 2, 0, 1});
  return app::StoredValue::list({row, row, row});
}

void saveGameTable(benchmark::State& state) {
  Folder folder;
  platform::Files files(folder.path, folder.path, folder.path, app::fileNames.temporaryPrefix);
  app::Preference store(files, builtIns);
  store.load();
  const app::StoredValue value = gameTable();
  for (auto _ : state) store.save("game_table", value);
}

// The safe write without any of the store: temporary file, write, sync, rename, sync folder.
void writeByHand(const std::filesystem::path& folder, const char* name, const std::string& bytes) {
  std::string temporary = (folder / (app::fileNames.temporaryPrefix + "XXXXXX")).string();
  int fd = ::mkstemp(temporary.data());
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) ||
      ::fsync(fd) != 0 || ::close(fd) != 0 ||
      ::rename(temporary.c_str(), (folder / name).c_str()) != 0) {
    std::abort();
  }
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  ::fsync(folderFd);
  ::close(folderFd);
}

void writeSameBytesByHand(benchmark::State& state) {
  Folder folder;
  const std::string file = *app::encodeStoredValue(gameTable());
  const std::string index = "game_table\n";
  for (auto _ : state) {
    writeByHand(folder.path, "game_table", file);
    writeByHand(folder.path, "preference.bin", index);
  }
}

BENCHMARK(saveGameTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(writeSameBytesByHand)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration, so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration)
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double store = reporter.times["saveGameTable"];
  const double byHand = reporter.times["writeSameBytesByHand"];
  if (store > 0 && byHand > 0) {
    std::printf("save of game_table / the same safe writes by hand: %.2fx (goal: within 1.20x)\n",
                store / byHand);
  }
  return 0;
}
