// The queue of work for the single event thread. Any thread may post; only the event
// thread drains it, so app code never needs a lock.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace platform {

class EventQueue {
 public:
  using Event = std::function<void()>;

  // Safe from any thread.
  void post(Event event);

  // Runs the events queued before the call, in order; events they post wait for the next drain.
  void drain();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Event> events_;
};

}  // namespace platform
