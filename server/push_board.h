// Remote notifications waiting to be polled by the app's desktop push backend, per token.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "server/records.h"

namespace server {

class PushBoard {
 public:
  // Queues one notification for each token; a token's oldest ones go past a bound, so
  // a token nobody polls cannot fill the memory.
  void send(const std::vector<std::string>& tokens, const std::string& title,
            const std::string& message, WallSeconds now);
  // Hands out and forgets what waits for `token`.
  std::vector<Notification> collect(const std::string& token);
  void clear();

 private:
  std::mutex mutex_;
  std::int64_t nextId_ = 1;
  std::map<std::string, std::deque<Notification>> waiting_;
};

}  // namespace server
