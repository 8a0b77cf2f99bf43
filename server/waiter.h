// Waits of request threads (fault delays, drips, stalls) that end early when the server
// stops, so stopping never waits for a fault to run out.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace server {

class Waiter {
 public:
  // Waits up to `duration`; false when the server is stopping.
  bool waitFor(std::chrono::milliseconds duration);
  bool stopping();
  void stopAll();
  void rearm();

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace server
