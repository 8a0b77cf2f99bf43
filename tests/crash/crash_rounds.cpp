#include "tests/crash/crash_rounds.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "tests/crash/child_process.h"
#include "tests/crash/folder_check.h"
#include "tests/crash/journal.h"
#include "tests/crash/stand_in_process.h"

namespace crash {

namespace {

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Goes on searching behind the inserted text, so a `by` that contains `word` is not replaced
// again. `word` must not be empty, as an empty one is found at every position.
std::string replaced(std::string text, const std::string& word, const std::string& by) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
    text.replace(at, word.size(), by);
    at += by.size();
  }
  return text;
}

// A fresh folder for the rounds, removed with them.
class WorkFolder {
 public:
  WorkFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolbi-crash-XXXXXX").string();
    // mkdtemp fills in the X's of `pattern` in place. On failure `path` stays empty, which
    // runCrashRounds tests before it starts a round.
    path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  std::filesystem::path path;
};

class CrashRounds {
 public:
  CrashRounds(const CrashSetup& setup, const std::filesystem::path& work)
      : setup_(setup),
        work_(work),
        folders_{work / "documents", work / "library", work / "temporary"} {}

  CrashFigures run();

 private:
  // Runs the round's app until its journal has told `killAfter` writes (0: to its end); true
  // when it was killed.
  bool runApp(int round, int killAfter);
  void changeServerValues(int round);
  void problem(int round, const std::string& what) {
    figures_.problems.push_back("round " + std::to_string(round) + ": " + what);
    if (setup_.printProblems) std::fprintf(stderr, "%s\n", figures_.problems.back().c_str());
  }
  void ended(int round, int status, int lines);

  // A reference, so the setup must outlive this object.
  const CrashSetup& setup_;
  const std::filesystem::path work_;
  const AppFolders folders_;
  const StandInProcess* standIn_ = nullptr;  // while the rounds run
  ExpectedFiles expected_;
  int journalLines_ = 0;
  CrashFigures figures_;
};

// Stops at the asked number of kills or after 2 * kills + 1 rounds (21 for 10 kills), since a
// round may end before its kill comes.
CrashFigures CrashRounds::run() {
  const std::optional<StandInProcess> standIn = StandInProcess::start(setup_.binaries, work_);
  standIn_ = standIn ? &*standIn : nullptr;
  if (!standIn_) {
    figures_.problems.push_back("the content server stand-in did not start");
    return figures_;
  }
  std::mt19937 random(setup_.seed);
  FolderCheck check(folders_);
  // Round 0 runs to its end: it counts the writes of a whole round. A round whose kill would
  // come after its last write runs to its end too, and counts them again.
  for (int round = 0; figures_.kills < setup_.kills && round <= 2 * setup_.kills; ++round) {
    changeServerValues(round);
    // Gives 1 to `journalLines_`, as 0 would mean no kill. The divisor is not 0 here: if round 0
    // leaves it at 0, the loop breaks below, and `ended` sets it only to counts above 0.
    const int killAfter = round == 0 ? 0 : 1 + static_cast<int>(random() % journalLines_);
    const bool killed = runApp(round, killAfter);
    if (journalLines_ == 0) {
      problem(round, "no round ran to its end, so none tells how many writes a round makes");
      break;
    }
    figures_.rounds += 1;
    figures_.kills += killed ? 1 : 0;
    const FolderReport report = check.afterRun(expected_);
    figures_.tornFiles += report.torn;
    figures_.lostValues += report.lost;
    figures_.leftovers += report.leftovers;
    for (const std::string& what : report.problems) problem(round, what);
  }
  return figures_;
}

// Puts the round's number into two names, so that the app finds new values to write: round 3 sends
// "活動3" and "第3題". The first refusal skips the remaining changes, but the round still runs.
void CrashRounds::changeServerValues(int round) {
  const std::string n = std::to_string(round);
  if (!standIn_->admin("news-version", "{}") ||
      !standIn_->admin("activity", R"({"name": "活動)" + n + R"("})") ||
      !standIn_->admin("quiz", R"({"name": "第)" + n + R"(題"})")) {
    problem(round, "the stand-in refused a change");
  }
}

bool CrashRounds::runApp(int round, int killAfter) {
  const std::filesystem::path flow = work_ / "round.flow";
  // The unnamed stream closes at the end of this statement, so the flow is wholly written before
  // the app starts and reads it.
  std::ofstream(flow) << replaced(readText(setup_.flow), "ROUND", std::to_string(round));
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  std::optional<ChildProcess> app = ChildProcess::start(
      {.program = setup_.binaries / "zolbi-dedu",
       .arguments = {"--headless", "--flow", flow.string(), "--resources",
                     setup_.resources.string(), "--documents", folders_.documents.string(),
                     "--temporary", folders_.temporary.string(), "--photo-library",
                     folders_.library.string(), "--camera",
                     (setup_.resources / "assets/checkinpics/pic_5.png").string(),
                     "--write-journal", "/dev/fd/3"},
       .environment = {{"ZOLBI_SERVER_URL", standIn_->address()}},
       .log = work_ / "app.log",
       .descriptor3 = ends[1]});
  ::close(ends[1]);
  if (!app) {
    problem(round, std::string("the app did not start: ") + std::strerror(errno));
    ::close(ends[0]);
    return false;
  }
  int lines = 0;
  bool killed = false;
  std::string pending;
  char chunk[4096];
  // A read of 0 marks the end of the pipe. It comes only because this process has closed its own
  // writing end above, which leaves the app's as the last one.
  for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    pending.append(chunk, static_cast<std::size_t>(got));
    // A chunk may end within a line; the rest waits in `pending` for the next read. A last line
    // without its newline is neither taken nor counted.
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      if (!expected_.take(std::string_view(pending).substr(0, end))) {
        problem(round, "a journal line that reads as none: " + pending.substr(0, end));
      }
      pending.erase(0, end + 1);
      if (++lines == killAfter) {
        app->kill();
        killed = true;
      }
    }
  }
  ::close(ends[0]);
  // Waits only after the pipe is drained, since an app blocked on a full pipe would never end.
  const int status = app->wait();
  if (!killed) ended(round, status, lines);
  return killed;
}

void CrashRounds::ended(int round, int status, int lines) {
  const std::string log = readText(work_ / "app.log");
  // A round that ran to its end tells how many writes a round makes now: the first writes
  // every key's default and every download, later ones only what changed.
  if (status == 0 && lines > 0) {
    journalLines_ = lines;
  } else if (status == 1 && log.starts_with((work_ / "round.flow").string() + ":") &&
             journalLines_ > 0) {
    // A step whose answer came too late on a busy machine: the run still saved and stopped.
    figures_.stoppedFlows += 1;
  } else {
    const std::string how =
        status < 0 ? "could not be waited for" : "ended with status " + std::to_string(status);
    problem(round, "the app " + how + " before its kill:\n" + log);
  }
}

}  // namespace

CrashFigures runCrashRounds(const CrashSetup& setup) {
  // Declared before the rounds, so the folder is removed only after they have finished.
  WorkFolder work;
  if (work.path.empty()) return CrashFigures{.problems = {"no work folder"}};
  return CrashRounds(setup, work.path).run();
}

}  // namespace crash
