// Interruptible waits.
#include "server/waiter.h"

namespace server {

bool Waiter::waitFor(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  // The condition is tested before sleeping too, so a wait begun after stopAll returns false at
  // once, and it does so until rearm is called.
  return !wake_.wait_for(lock, duration, [this] { return stopping_; });
}

bool Waiter::stopping() {
  std::lock_guard lock(mutex_);
  return stopping_;
}

void Waiter::stopAll() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
}

void Waiter::rearm() {
  std::lock_guard lock(mutex_);
  stopping_ = false;
}

}  // namespace server
