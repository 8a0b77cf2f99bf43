// One transfer as both threads see it: the job the worker runs, the state both sides touch
// (atomics only), and what the worker hands back when the transfer has ended.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/network.h"

namespace platform::net {

using RealClock = std::chrono::steady_clock;

struct TransferState {
  // Exactly one side settles a transfer: the worker when it has an outcome to deliver, or the
  // event thread when it times the transfer out or cancels it. Only the winner acts on it.
  std::atomic<bool> settled{false};
  // The worker is done with it: its completion is in the event queue, or it was dropped.
  std::atomic<bool> finished{false};
  // When bytes last arrived (or the transfer began), for the headless frame barrier.
  std::atomic<RealClock::rep> lastProgress{RealClock::now().time_since_epoch().count()};

  bool claim() {
    bool expected = false;
    return settled.compare_exchange_strong(expected, true);
  }
  void touch() { lastProgress = RealClock::now().time_since_epoch().count(); }
  RealClock::time_point lastProgressTime() const {
    return RealClock::time_point(RealClock::duration(lastProgress.load()));
  }
};

struct TransferJob {
  std::uint64_t id = 0;
  HttpRequest request;
  // Set for downloads: where the checked bytes go.
  std::optional<DownloadRequest> download;
  std::shared_ptr<TransferState> state;
};

struct TransferEnd {
  TransferJob job;
  bool failed = false;
  std::string body;
  std::string error;
};

}  // namespace platform::net
