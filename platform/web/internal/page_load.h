// One navigation of a web view: the page, then the style sheets it links (sheets may import
// further sheets, fetched in a second round), then its pictures. Everything comes through the
// network layer with its safe defaults and is owned by the load's scope, so a stopped or
// replaced load drops whatever is still on its way.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/network.h"
#include "platform/web/internal/html_document.h"

namespace platform::web {

class PageLoad {
 public:
  // Bounds for what one page may fetch.
  static constexpr std::size_t kLargestPage = 1024 * 1024;
  static constexpr std::size_t kLargestStyleSheet = 256 * 1024;
  static constexpr std::size_t kMostStyleSheets = 16;

  // Each call is the load's last action of its turn, so a listener may destroy the load.
  struct Listener {
    // The page can be shown; `complete` when it has no pictures to wait for.
    std::function<void(std::shared_ptr<HtmlDocument>, bool complete)> ready;
    std::function<void()> pictureArrived;
    std::function<void(const std::string& error)> failed;
    std::function<void()> finished;  // every picture has arrived or failed
  };

  PageLoad(Network& network, std::string address, Size view, Listener listener);
  void start();
  const std::string& address() const { return address_; }

 private:
  void pageArrived(const HttpResponse& response);
  void parseWithSheets();
  void fetchSheets(const std::vector<std::string>& addresses);
  void sheetArrived(const std::string& address, const HttpResponse& response);
  void fetchPictures();
  void pictureArrived(const std::string& address, const HttpResponse& response);

  Network& network_;
  std::string address_;
  Size view_;
  Listener listener_;
  std::string html_;
  StyleSheets sheets_;
  int sheetRounds_ = 0;
  std::size_t sheetsAwaited_ = 0;
  std::size_t picturesAwaited_ = 0;
  std::shared_ptr<HtmlDocument> document_;
  Scope scope_;  // last: it closes first, before the state its callbacks use
};

}  // namespace platform::web
