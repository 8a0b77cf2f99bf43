// A program of the build started as a child process, for tests that must kill it: its output
// goes to a log file, and one pipe of the test's may be handed to it as descriptor 3.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace crash {

struct ChildSetup {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::map<std::string, std::string> environment;  // added to the test's own
  std::filesystem::path log;                       // stdout and stderr
  int descriptor3 = -1;                            // handed over as descriptor 3 when set
  int standardOutput = -1;                         // instead of the log, when set
};

class ChildProcess {
 public:
  // Nothing when it could not be started, with errno saying why.
  static std::optional<ChildProcess> start(const ChildSetup& setup);
  ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  ChildProcess& operator=(ChildProcess&&) = delete;
  ~ChildProcess();

  void kill();
  // Waits for it to end: its exit status, or 128 + the signal that ended it.
  int wait();

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}

  pid_t pid_;
};

// Runs a program to its end; its exit status, or -1 when it could not start.
int runToEnd(const ChildSetup& setup);

}  // namespace crash
