#include "platform/web/internal/history.h"

namespace platform::web {

void History::visit(std::string address) {
  if (!pages_.empty()) pages_.resize(current_ + 1);
  pages_.push_back(std::move(address));
  current_ = pages_.size() - 1;
}

std::optional<std::string> History::back() {
  if (!canGoBack()) return std::nullopt;
  --current_;
  return pages_[current_];
}

std::optional<std::string> History::current() const {
  if (pages_.empty()) return std::nullopt;
  return pages_[current_];
}

}  // namespace platform::web
