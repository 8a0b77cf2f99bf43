// Disk faults for tests, through the file layer's write hook: while a DiskFault lives, the
// writes into its folder fail at its step as a full or failing disk would; once it is gone the
// disk is sound again.
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>

#include "platform/core/write_hook.h"

namespace test_support {

// How much of what it is asked one write system call takes.
enum class Take { all, half, nothing };

struct DiskFaultKind {
  std::string name;  // says what broke when a row fails
  platform::WriteStep step;
  int error = 0;          // the errno value the step fails with; 0: it does not fail
  Take take = Take::all;  // for the write step
  int passes = 0;         // calls of the step that go through before the fault strikes
  int strikes = -1;       // how often it strikes; -1: for as long as it lives
  bool saves = false;     // whether the write still ends saved (an interrupted call is retried)
};

// Names the row in a failing test's message.
inline void PrintTo(const DiskFaultKind& kind, std::ostream* out) {
  *out << kind.name;
}

class DiskFault : public platform::WriteHook {
 public:
  DiskFault(DiskFaultKind kind, std::filesystem::path folder);
  ~DiskFault() override;
  DiskFault(const DiskFault&) = delete;
  DiskFault& operator=(const DiskFault&) = delete;

  int step(platform::WriteStepCall& call) override;
  // How often the fault struck: a row whose fault never struck shows nothing.
  int struck() const;

 private:
  bool inFolder(const std::filesystem::path& target) const;

  const DiskFaultKind kind_;
  const std::filesystem::path folder_;
  mutable std::mutex mutex_;
  int passed_ = 0;
  int struck_ = 0;
};

}  // namespace test_support
