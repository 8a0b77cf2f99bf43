// Notification queues of the push stand-in.
#include "server/push_board.h"

namespace server {
namespace {

// Holds notifications in a queue per token until collect hands them over in order and erases the
// entry, so each is delivered once. One mutex guards the queues and the id counter.
constexpr std::size_t kMaxWaitingPerToken = 100;

}  // namespace

void PushBoard::send(const std::vector<std::string>& tokens, const std::string& title,
                     const std::string& message, WallSeconds now) {
  std::lock_guard lock(mutex_);
  for (const auto& token : tokens) {
    auto& queue = waiting_[token];
    queue.push_back({nextId_++, now, title, message});
    // One was added, so dropping one is enough: 101 goes back to 100.
    if (queue.size() > kMaxWaitingPerToken) queue.pop_front();
  }
}

std::vector<Notification> PushBoard::collect(const std::string& token) {
  std::lock_guard lock(mutex_);
  auto found = waiting_.find(token);
  if (found == waiting_.end()) return {};
  std::vector<Notification> notifications(found->second.begin(), found->second.end());
  waiting_.erase(found);
  return notifications;
}

void PushBoard::clear() {
  std::lock_guard lock(mutex_);
  waiting_.clear();
}

}  // namespace server
