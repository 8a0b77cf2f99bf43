// The faults set per path, shared by the request threads.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/fault.h"

namespace server {

class FaultBoard {
 public:
  void set(const std::string& path, const Fault& fault);
  void clear(const std::string& path);
  void clearAll();

  // Takes the fault of `path` for one request when it is of one of `kinds` (and `hits` it, when
  // given), counting it down; a fault of another kind stays for the step that handles it.
  std::optional<Fault> take(const std::string& path, const std::vector<FaultKind>& kinds,
                            const std::function<bool(const Fault&)>& hits = {});

  std::map<std::string, Fault> all();

 private:
  std::mutex mutex_;
  std::map<std::string, Fault> faults_;
};

}  // namespace server
