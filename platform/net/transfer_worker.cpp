/*
 * Drives all transfers from one thread through a curl multi handle. start() and abort() only queue
 * commands under the mutex and wake the worker, whose loop takes them, lets curl work, reports
 * what has ended and sleeps until there is more. The running transfers belong to that thread alone
 * until the destructor has joined it. If curl cannot be opened, another loop answers each job with
 * a failure.
 */
#include "platform/net/transfer_worker.h"

#include <mutex>
#include <utility>

namespace platform::net {

namespace {

// The longest the worker sleeps without a wake-up; curl wakes it sooner when it has work.
constexpr int kPollMillis = 1000;

}  // namespace

TransferWorker::TransferWorker(Ended ended, CurlLoading loading, Trust trust)
    : ended_(std::move(ended)), trust_(std::move(trust)) {
  if (loading == CurlLoading::atFirstTransfer) return;
  multi_ = openMulti();
  curl_ = curlLibrary();
  thread_ = std::thread([this] { run(); });
}

TransferWorker::~TransferWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake();
  }
  if (thread_.joinable()) thread_.join();
  if (multi_ == nullptr) return;
  // The thread has been joined, so no lock is needed. Each handle must leave the multi handle
  // before clear() frees it, and the multi handle goes last.
  for (auto& [id, transfer] : running_) curl_->multi_remove_handle(multi_, transfer->handle());
  running_.clear();
  curl_->multi_cleanup(multi_);
}

CURLM* TransferWorker::openMulti() {
  const CurlLibrary* curl = curlLibrary();
  return curl != nullptr ? curl->multi_init() : nullptr;
}

void TransferWorker::start(TransferJob job) {
  // The thread may run before the job is queued; it finds the job at its next look at the queue.
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  std::lock_guard lock(mutex_);
  toStart_.push_back(std::move(job));
  wake();
}

void TransferWorker::abort(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  toAbort_.push_back(id);
  wake();
}

void TransferWorker::wake() {
  // A wake-up sent before the worker polls is not lost: curl makes the next poll return at once.
  // While curl is still being opened nobody waits on the condition, but run() reads the queues
  // before its first poll.
  if (multi_ != nullptr) {
    curl_->multi_wakeup(multi_);
  } else {
    commanded_.notify_one();
  }
}

void TransferWorker::run() {
  if (multi_ == nullptr) {
    // Opened without the lock, so start() and abort() are not held up; both members are then set
    // under it because wake() reads them together.
    CURLM* multi = openMulti();
    if (multi == nullptr) return failEveryTransfer();
    std::lock_guard lock(mutex_);
    curl_ = curlLibrary();
    multi_ = multi;
  }
  while (takeCommands()) {
    int running = 0;
    curl_->multi_perform(multi_, &running);
    reportEnded();
    curl_->multi_poll(multi_, nullptr, 0, kPollMillis, nullptr);
  }
}

void TransferWorker::failEveryTransfer() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // An abort alone does not end this wait; it is cleared along with the next start.
    commanded_.wait(lock, [this] { return stopping_ || !toStart_.empty(); });
    if (stopping_) return;
    toAbort_.clear();  // nothing runs to abort: every transfer has failed already
    std::vector<TransferJob> starts = std::exchange(toStart_, {});
    // The callback runs unlocked, so the event thread can go on queuing.
    lock.unlock();
    for (auto& job : starts) {
      ended_(TransferEnd{.job = std::move(job), .failed = true, .error = "no network library"});
    }
    lock.lock();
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
  // Starts come before aborts, so a job queued and aborted in the same round is already running
  // when drop() looks for it.
  for (auto& job : starts) begin(std::move(job));
  for (std::uint64_t id : aborts) drop(id);
  return true;
}

void TransferWorker::begin(TransferJob job) {
  auto transfer = std::make_unique<CurlTransfer>(*curl_, std::move(job), trust_);
  // finish() prefers the setup error, so this code does not show in the message.
  if (!transfer->ready()) return end(std::move(transfer), CURLE_FAILED_INIT);
  if (curl_->multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
    return end(std::move(transfer), CURLE_FAILED_INIT);
  }
  // Read before the move, since the order in which arguments are evaluated is not fixed.
  const std::uint64_t id = transfer->id();
  running_.emplace(id, std::move(transfer));
}

void TransferWorker::drop(std::uint64_t id) {
  auto found = running_.find(id);
  // The transfer may have ended before its abort was taken; there is nothing left to do then.
  if (found == running_.end()) return;
  curl_->multi_remove_handle(multi_, found->second->handle());
  running_.erase(found);
}

void TransferWorker::reportEnded() {
  int left = 0;
  while (CURLMsg* message = curl_->multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    CURLcode code = message->data.result;
    auto found = running_.find(reinterpret_cast<CurlTransfer*>(owner)->id());
    curl_->multi_remove_handle(multi_, message->easy_handle);
    // A finished handle runs again only after being removed and added back. The transfer keeps its
    // id and its place in running_ meanwhile.
    if (code == CURLE_OK && found->second->followRedirect()) {
      if (curl_->multi_add_handle(multi_, message->easy_handle) == CURLM_OK) continue;
      code = CURLE_FAILED_INIT;
    }
    // Taken out of the map first, so that erasing the entry does not destroy it before finish().
    std::unique_ptr<CurlTransfer> transfer = std::move(found->second);
    running_.erase(found);
    end(std::move(transfer), code);
  }
}

// The handle is outside the multi handle by now, and is freed on return, after the callback.
void TransferWorker::end(std::unique_ptr<CurlTransfer> transfer, CURLcode code) {
  ended_(transfer->finish(code));
}

}  // namespace platform::net
