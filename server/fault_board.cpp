// Fault names, defaults and the per-path board.
#include "server/fault_board.h"

#include <algorithm>
#include <array>

namespace server {
namespace {

// Ties each fault kind to its name and default wait, and keeps at most one fault per path for the
// request threads. Every access to the stored faults locks the same mutex, so two requests cannot
// spend the same count. A taken fault is handed out as a copy, which outlives its entry on the
// board.
struct FaultKindRow {
  FaultKind kind;
  std::string_view name;
  int defaultMilliseconds;
};

constexpr std::array<FaultKindRow, 9> kFaultKinds{{
    {FaultKind::delay, "delay", 1000},
    {FaultKind::stall, "stall", 0},
    {FaultKind::htmlError, "html", 0},
    {FaultKind::malformedJson, "malformed", 0},
    {FaultKind::oversized, "oversized", 0},
    {FaultKind::drip, "drip", 50},
    {FaultKind::brokenOff, "error", 0},
    {FaultKind::text, "text", 0},
    {FaultKind::redirect, "redirect", 0},
}};

// The search result is dereferenced unchecked, so a new FaultKind needs its row in kFaultKinds.
const FaultKindRow& rowOf(FaultKind kind) {
  return *std::find_if(kFaultKinds.begin(), kFaultKinds.end(),
                       [&](const auto& row) { return row.kind == kind; });
}

}  // namespace

std::optional<FaultKind> faultKindNamed(std::string_view name) {
  for (const auto& row : kFaultKinds) {
    if (row.name == name) return row.kind;
  }
  return std::nullopt;
}

std::string_view faultKindName(FaultKind kind) {
  return rowOf(kind).name;
}

int faultMilliseconds(const Fault& fault) {
  return fault.milliseconds.value_or(rowOf(fault.kind).defaultMilliseconds);
}

void FaultBoard::set(const std::string& path, const Fault& fault) {
  std::lock_guard lock(mutex_);
  faults_[path] = fault;
}

void FaultBoard::clear(const std::string& path) {
  std::lock_guard lock(mutex_);
  faults_.erase(path);
}

void FaultBoard::clearAll() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

std::optional<Fault> FaultBoard::take(const std::string& path, const std::vector<FaultKind>& kinds,
                                      const std::function<bool(const Fault&)>& hits) {
  // The lock is held while `hits` runs, so `hits` must not call back into the board.
  std::lock_guard lock(mutex_);
  auto found = faults_.find(path);
  if (found == faults_.end() ||
      std::find(kinds.begin(), kinds.end(), found->second.kind) == kinds.end() ||
      (hits && !hits(found->second))) {
    return std::nullopt;
  }
  // Copied before the countdown, which may erase the entry. With a count of 2, the first take
  // returns 2 and leaves 1, the second returns 1 and erases it; a count of 0 is never lowered.
  Fault fault = found->second;
  if (fault.count > 0 && --found->second.count == 0) faults_.erase(found);
  return fault;
}

std::map<std::string, Fault> FaultBoard::all() {
  std::lock_guard lock(mutex_);
  return faults_;
}

}  // namespace server
