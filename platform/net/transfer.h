// One transfer as both threads see it: the job the worker runs, the state both sides touch
// (atomics, and a signal to the frame barrier when its stage changes), and what the worker hands
// back when the transfer has ended.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/network.h"

namespace platform::net {

using RealClock = std::chrono::steady_clock;

// Which certificate authorities the checks trust, as OpenSSL reads SSL_CERT_FILE and
// SSL_CERT_DIR: a bundle file in place of the system's bundle, a hashed folder in place of the
// system's folder; empty for the system's own. The checks themselves always stay on.
struct Trust {
  std::string caFile;
  std::string caFolder;
};

// Wakes the headless frame barrier whenever a transfer moves on to a later stage.
struct StageSignal {
  std::mutex mutex;
  std::condition_variable changed;
};

// Where a transfer stands, in order; it only ever moves forward, but for a redirect followed,
// which sends it again.
enum class TransferStage {
  sent,       // on its way to the server: no byte of the answer yet
  answering,  // the answer has begun (its status line at least); more may follow
  answered,   // every byte is in: the worker checks, stores and posts it
  finished,   // the worker is done: its completion is in the event queue, or it was dropped
};

struct TransferState {
  explicit TransferState(std::shared_ptr<StageSignal> signal) : signal_(std::move(signal)) {}

  // Exactly one side settles a transfer: the worker when it has an outcome to deliver, or the
  // event thread when it times the transfer out or cancels it. Only the winner acts on it.
  std::atomic<bool> settled{false};

  bool claim() {
    bool expected = false;
    return settled.compare_exchange_strong(expected, true);
  }

  // Worker thread: bytes of the answer arrived.
  void received() {
    touch();
    if (stage_.load() == TransferStage::sent) reach(TransferStage::answering);
  }
  // Moves the transfer on to `next` (never back) and wakes the barrier.
  void reach(TransferStage next) {
    touch();
    {
      std::lock_guard lock(signal_->mutex);
      if (stage_.load() < next) stage_ = next;
    }
    signal_->changed.notify_all();
  }

  // Worker thread: a redirect is followed, so the transfer is on its way again.
  void redirected() {
    touch();
    {
      std::lock_guard lock(signal_->mutex);
      stage_ = TransferStage::sent;
    }
    signal_->changed.notify_all();
  }

  TransferStage stage() const { return stage_.load(); }
  // When it was sent, or when bytes last arrived, or when it reached its stage.
  RealClock::time_point lastProgressTime() const {
    return RealClock::time_point(RealClock::duration(lastProgress_.load()));
  }

 private:
  void touch() { lastProgress_ = RealClock::now().time_since_epoch().count(); }

  std::shared_ptr<StageSignal> signal_;
  std::atomic<TransferStage> stage_{TransferStage::sent};
  std::atomic<RealClock::rep> lastProgress_{RealClock::now().time_since_epoch().count()};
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
  std::optional<std::int64_t> date;  // the final answer's Date header, as the server sent it
};

}  // namespace platform::net
