/*
 * Keeps timers in a map by id; none fires until fireDue is given a time. Due times are computed
 * from the `now` passed in, so all calls must share one clock. A timer leaves the map when it is
 * cancelled, just before its last action runs, or when a scan finds its owner gone.
 */
#include "platform/core/timers.h"

#include <algorithm>

namespace platform {

TimerHandle Timers::every(Millis now, Millis delay, int iterations, std::function<void(int)> action,
                          Scope::Token owner) {
  const std::uint64_t id = nextId_++;
  timers_[id] = Timer{.due = now + std::max<Millis>(delay, 0),
                      .delay = std::max<Millis>(delay, 0),
                      .remaining = iterations,
                      .action = std::move(action),
                      .owner = std::move(owner)};
  return TimerHandle{id};
}

TimerHandle Timers::after(Millis now, Millis delay, std::function<void()> action,
                          Scope::Token owner) {
  return every(
      now, delay, 1, [action = std::move(action)](int) { action(); }, std::move(owner));
}

void Timers::cancel(TimerHandle& handle) {
  timers_.erase(handle.id);
  handle.id = 0;
}

void Timers::pause(TimerHandle handle, Millis now) {
  auto found = timers_.find(handle.id);
  if (found == timers_.end() || found->second.paused) return;
  found->second.paused = true;
  // Due at 500 and paused at 300 leaves 200; resumed at 1000, it is due at 1200.
  found->second.leftWhenPaused = std::max<Millis>(found->second.due - now, 0);
}

void Timers::resume(TimerHandle handle, Millis now) {
  auto found = timers_.find(handle.id);
  if (found == timers_.end() || !found->second.paused) return;
  found->second.paused = false;
  found->second.due = now + found->second.leftWhenPaused;
}

bool Timers::active(TimerHandle handle) const {
  auto found = timers_.find(handle.id);
  return found != timers_.end() && alive(found->second.owner);
}

int Timers::fireDue(Millis now) {
  int firedCount = 0;
  for (;;) {
    // The map is scanned afresh for each firing, because an action may add or cancel timers. Equal
    // due times fire in id order.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end();) {
      if (!alive(it->second.owner)) {
        it = timers_.erase(it);
        continue;
      }
      if (!it->second.paused && it->second.due <= now &&
          (next == timers_.end() || it->second.due < next->second.due)) {
        next = it;
      }
      ++it;
    }
    if (next == timers_.end()) return firedCount;
    Timer& timer = next->second;
    const int count = ++timer.fired;
    // The copy keeps the action alive while it runs, even if its timer has been erased.
    auto action = timer.action;
    if (timer.remaining != forever && count >= timer.remaining) {
      timers_.erase(next);
    } else {
      // With delay 100, due 100 and now 350 it fires three times and is next due at 400. The
      // minimum of 1 stops a zero delay from looping for ever.
      timer.due += std::max<Millis>(timer.delay, 1);
    }
    ++firedCount;
    action(count);
  }
}

}  // namespace platform
