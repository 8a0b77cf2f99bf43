// A browser's history of one web view: the pages visited, how far each was scrolled when it
// was left, and where the user stands among them. A new page replaces every page ahead of the
// current one; going back keeps them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform::web {

struct Visit {
  std::string address;
  double scroll = 0;  // how far the page was scrolled when the user left it
};

class History {
 public:
  // A newly visited page becomes the current one; pages ahead of the old current one go. The
  // page left behind keeps `scrollLeft`, where it was scrolled to.
  void visit(std::string address, double scrollLeft = 0);
  bool canGoBack() const { return current_ > 0 && !pages_.empty(); }
  // Steps back one page; the page now current, or nothing when there is none before.
  std::optional<Visit> back();
  // The current page's address, or nothing before the first page.
  std::optional<std::string> current() const;
  std::size_t size() const { return pages_.size(); }

 private:
  std::vector<Visit> pages_;
  std::size_t current_ = 0;
};

}  // namespace platform::web
