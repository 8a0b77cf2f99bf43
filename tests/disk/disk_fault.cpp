/*
 * Makes a chosen step of file writes into one folder fail while the object lives, through the
 * write hook. Matching calls first use up the passes, then the strikes, counted under one mutex.
 */
#include "tests/disk/disk_fault.h"

#include <algorithm>

namespace test_support {

DiskFault::DiskFault(DiskFaultKind kind, std::filesystem::path folder)
    : kind_(std::move(kind)), folder_(std::move(folder)) {
  platform::setWriteHook(this);
}

DiskFault::~DiskFault() {
  // Clears the hook instead of restoring an earlier one, so two faults must not overlap.
  platform::setWriteHook(nullptr);
}

bool DiskFault::inFolder(const std::filesystem::path& target) const {
  // A new numbered file is its folder until it is named.
  return target == folder_ || target.parent_path() == folder_;
}

int DiskFault::step(platform::WriteStepCall& call) {
  std::lock_guard lock(mutex_);
  if (call.step != kind_.step || !inFolder(call.target)) return 0;
  if (passed_ < kind_.passes) {
    ++passed_;
    // The floor of 1 keeps a short write moving: 5 becomes 2, and 1 stays 1.
    if (kind_.take == Take::half) call.chunk = std::max<std::size_t>(1, call.chunk / 2);
    return 0;
  }
  // A negative limit never runs out; with 1, the second matching call goes through.
  if (kind_.strikes >= 0 && struck_ >= kind_.strikes) return 0;
  ++struck_;
  switch (kind_.take) {
    case Take::half:
      call.chunk = std::max<std::size_t>(1, call.chunk / 2);
      break;
    case Take::nothing:
      call.chunk = 0;
      break;
    case Take::all:
      break;
  }
  return kind_.error;
}

int DiskFault::struck() const {
  std::lock_guard lock(mutex_);
  return struck_;
}

}  // namespace test_support
