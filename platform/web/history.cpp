/*
 * Keeps the visited pages in one vector with an index to the current one; visit appends, back only
 * moves the index.
 */
#include "platform/web/internal/history.h"

namespace platform::web {

void History::visit(std::string address, double scrollLeft) {
  if (!pages_.empty()) {
    // After this cut the last entry is the page being left.
    pages_.resize(current_ + 1);
    pages_.back().scroll = scrollLeft;
  }
  pages_.push_back({std::move(address), 0});
  current_ = pages_.size() - 1;
}

std::optional<Visit> History::back() {
  if (!canGoBack()) return std::nullopt;
  --current_;
  return pages_[current_];
}

std::optional<std::string> History::current() const {
  if (pages_.empty()) return std::nullopt;
  return pages_[current_].address;
}

}  // namespace platform::web
