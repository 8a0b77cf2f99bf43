#include "platform/net/transfer_worker.h"

#include <mutex>

namespace platform::net {

namespace {

// The longest the worker sleeps without a wake-up; curl wakes it sooner when it has work.
constexpr int kPollMillis = 1000;

CURLM* newMulti() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  return curl_multi_init();
}

}  // namespace

TransferWorker::TransferWorker(Ended ended)
    : ended_(std::move(ended)), multi_(newMulti()), thread_([this] { run(); }) {}

TransferWorker::~TransferWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(multi_);
  thread_.join();
  for (auto& [id, transfer] : running_) curl_multi_remove_handle(multi_, transfer->handle());
  running_.clear();
  curl_multi_cleanup(multi_);
}

void TransferWorker::start(TransferJob job) {
  {
    std::lock_guard lock(mutex_);
    toStart_.push_back(std::move(job));
  }
  curl_multi_wakeup(multi_);
}

void TransferWorker::abort(std::uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    toAbort_.push_back(id);
  }
  curl_multi_wakeup(multi_);
}

void TransferWorker::run() {
  while (takeCommands()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    reportEnded();
    curl_multi_poll(multi_, nullptr, 0, kPollMillis, nullptr);
  }
}

bool TransferWorker::takeCommands() {
  std::vector<TransferJob> starts;
  std::vector<std::uint64_t> aborts;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    starts.swap(toStart_);
    aborts.swap(toAbort_);
  }
  for (auto& job : starts) begin(std::move(job));
  for (std::uint64_t id : aborts) drop(id);
  return true;
}

void TransferWorker::begin(TransferJob job) {
  auto transfer = std::make_unique<CurlTransfer>(std::move(job));
  if (!transfer->ready()) return end(std::move(transfer), CURLE_FAILED_INIT);
  if (curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
    return end(std::move(transfer), CURLE_FAILED_INIT);
  }
  const std::uint64_t id = transfer->id();
  running_.emplace(id, std::move(transfer));
}

void TransferWorker::drop(std::uint64_t id) {
  auto found = running_.find(id);
  if (found == running_.end()) return;
  curl_multi_remove_handle(multi_, found->second->handle());
  running_.erase(found);
}

void TransferWorker::reportEnded() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    const CURLcode code = message->data.result;
    auto found = running_.find(reinterpret_cast<CurlTransfer*>(owner)->id());
    curl_multi_remove_handle(multi_, message->easy_handle);
    std::unique_ptr<CurlTransfer> transfer = std::move(found->second);
    running_.erase(found);
    end(std::move(transfer), code);
  }
}

void TransferWorker::end(std::unique_ptr<CurlTransfer> transfer, CURLcode code) {
  ended_(transfer->finish(code));
}

}  // namespace platform::net
