#include "platform/core/event_queue.h"

namespace platform {

void EventQueue::post(Event event) {
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    wake = wake_;
  }
  if (wake) wake();
}

void EventQueue::setWake(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

void EventQueue::drain() {
  std::deque<Event> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(events_);
  }
  for (auto& event : batch) event();
}

bool EventQueue::empty() const {
  std::lock_guard lock(mutex_);
  return events_.empty();
}

}  // namespace platform
