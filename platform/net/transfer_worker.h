// The one worker thread that runs every transfer with a libcurl multi handle. The event
// thread hands it jobs and aborts; the worker reports each transfer that ends by itself.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/curl_library.h"
#include "platform/net/curl_transfer.h"
#include "platform/net/transfer.h"

namespace platform::net {

// When libcurl is opened: at once (the headless runs, whose frame barrier times the first
// transfer too), or by the worker thread when the first transfer starts, so that a window's
// start never waits for it.
enum class CurlLoading { atOnce, atFirstTransfer };

class TransferWorker {
 public:
  // Called on the worker thread for every transfer that ends, but not for aborted ones.
  using Ended = std::function<void(TransferEnd)>;

  TransferWorker(Ended ended, CurlLoading loading, Trust trust);
  // Drops every running transfer unreported and joins the thread.
  ~TransferWorker();
  TransferWorker(const TransferWorker&) = delete;
  TransferWorker& operator=(const TransferWorker&) = delete;

  void start(TransferJob job);
  void abort(std::uint64_t id);

 private:
  // The multi handle on the opened library, or null when libcurl cannot be had.
  static CURLM* openMulti();
  void run();
  // Without libcurl every transfer fails at once, until the worker is asked to stop.
  void failEveryTransfer();
  // Wakes the worker; the caller holds the mutex.
  void wake();
  // False once the worker is asked to stop.
  bool takeCommands();
  void begin(TransferJob job);
  void drop(std::uint64_t id);
  void reportEnded();
  void end(std::unique_ptr<CurlTransfer> transfer, CURLcode code);

  Ended ended_;
  const Trust trust_;
  const CurlLibrary* curl_ = nullptr;                               // set with multi_
  std::map<std::uint64_t, std::unique_ptr<CurlTransfer>> running_;  // worker thread only

  std::mutex mutex_;
  std::condition_variable commanded_;  // wakes the worker while it has no multi handle
  CURLM* multi_ = nullptr;             // written under the mutex, by the worker once it runs
  std::vector<TransferJob> toStart_;
  std::vector<std::uint64_t> toAbort_;
  bool stopping_ = false;

  std::thread thread_;  // event thread only; last: it starts once everything above is ready
};

}  // namespace platform::net
