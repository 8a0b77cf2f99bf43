// The content server stand-in as a process of its own on a free loopback port, and its
// operator API, for the crash test's rounds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/crash/child_process.h"

namespace crash {

class StandInProcess {
 public:
  // Starts it with its sample content and a database in `work`; nothing when it did not start.
  static std::optional<StandInProcess> start(const std::filesystem::path& binaries,
                                             const std::filesystem::path& work);

  const std::string& address() const { return address_; }
  // POSTs a JSON object to an admin action; true when the stand-in took it.
  bool admin(const std::string& action, const std::string& json) const;

 private:
  StandInProcess(ChildProcess process, std::string address)
      : process_(std::move(process)), address_(std::move(address)) {}

  ChildProcess process_;
  std::string address_;
};

}  // namespace crash
