// The one worker thread that runs every transfer with a libcurl multi handle. The event
// thread hands it jobs and aborts; the worker reports each transfer that ends by itself.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/curl_transfer.h"
#include "platform/net/transfer.h"

namespace platform::net {

class TransferWorker {
 public:
  // Called on the worker thread for every transfer that ends, but not for aborted ones.
  using Ended = std::function<void(TransferEnd)>;

  explicit TransferWorker(Ended ended);
  // Drops every running transfer unreported and joins the thread.
  ~TransferWorker();
  TransferWorker(const TransferWorker&) = delete;
  TransferWorker& operator=(const TransferWorker&) = delete;

  void start(TransferJob job);
  void abort(std::uint64_t id);

 private:
  void run();
  // False once the worker is asked to stop.
  bool takeCommands();
  void begin(TransferJob job);
  void drop(std::uint64_t id);
  void reportEnded();
  void end(std::unique_ptr<CurlTransfer> transfer, CURLcode code);

  Ended ended_;
  CURLM* multi_;
  std::map<std::uint64_t, std::unique_ptr<CurlTransfer>> running_;  // worker thread only

  std::mutex mutex_;
  std::vector<TransferJob> toStart_;
  std::vector<std::uint64_t> toAbort_;
  bool stopping_ = false;

  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace platform::net
