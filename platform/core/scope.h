// A scope owns callbacks (timers, tweens, listeners, requests) on behalf of a scene. Closing
// it invalidates every callback registered with it, so a late completion can never touch a
// scene that has gone; the scope is then ready to own new callbacks.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Scope {
 public:
  using Token = std::weak_ptr<const int>;

  Scope() : alive_(std::make_shared<int>(0)) {}
  ~Scope() { close(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // A token that stays valid until the scope closes.
  Token token() const { return alive_; }

  // Runs `cleanup` when the scope closes (for owned native controls and the like).
  void onClose(std::function<void()> cleanup) { cleanups_.push_back(std::move(cleanup)); }

  void close();

 private:
  std::shared_ptr<const int> alive_;
  std::vector<std::function<void()>> cleanups_;
};

// A token for callbacks owned by nobody but the app: it never expires.
Scope::Token appToken();

inline bool alive(const Scope::Token& token) {
  return !token.expired();
}

// Calls every listener whose owner is still open. Listeners of closed owners are dropped
// first, and the calls go through a copy, so a listener may add listeners or close owners.
template <typename Listener, typename... Args>
void callAlive(std::vector<std::pair<Listener, Scope::Token>>& listeners, const Args&... args) {
  std::erase_if(listeners, [](const auto& entry) { return !alive(entry.second); });
  const auto snapshot = listeners;
  for (const auto& [listener, owner] : snapshot) {
    if (alive(owner)) listener(args...);
  }
}

}  // namespace platform
