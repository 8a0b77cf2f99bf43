/*
 * A mutex guards the deque; drain swaps it out and runs the batch unlocked, so an event may post
 * without deadlock.
 */
#include "platform/core/event_queue.h"

namespace platform {

void EventQueue::post(Event event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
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
