// The web view: a native control that floats above the scenes and shows a web page fetched
// through the network layer, laid out with litehtml and drawn with cairo and pango into its
// bitmap. No scripts run. It keeps a browser's history, scrolls by vertical drags, and tells
// its owner of every address it is about to load (URL-request events) and of every page that
// has loaded. Only http and https addresses are ever loaded.
//
//   auto view = platform::web::WebView::create(engine, {0, 88, 640, 1048});
//   view->onPageLoaded([](const PageLoaded& page) { ... }, scene.scope().token());
//   view->load("https://example.com/news/list");
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/native_controls.h"

namespace platform::web {

class History;
class HtmlDocument;
class PageLoad;

// Why an address is about to load: a link the user tapped, or any other load (the owner's
// load, reload or back).
enum class UrlRequestKind { link, other };

struct UrlRequest {
  std::string url;
  UrlRequestKind kind = UrlRequestKind::other;
};

struct PageLoaded {
  std::string url;
  bool failed = false;  // the page could not be fetched or read; the view shows what it showed
  std::string error;
};

enum class Background { white, transparent };

// A link of the page shown, where it lies on the page (before scrolling).
struct WebLink {
  std::string text;
  std::string url;
  Rect box;
};

class WebView final : public NativeControl {
 public:
  // A tap is a touch that ends within this many units of where it began.
  static constexpr double kTapSlop = 10;

  // A web view at `frame` (content units), added to the engine's native controls.
  static std::shared_ptr<WebView> create(Engine& engine, Rect frame);
  ~WebView() override;
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // Starts loading an http or https address; any other address is refused (false, nothing
  // happens). A new page replaces the pages ahead of the current one in the history.
  bool load(const std::string& url);
  void reload();
  // Stops the load under way; the view keeps showing what it shows.
  void stop();
  void goBack();
  bool canGoBack() const;
  bool isLoading() const;
  // The page shown, or before the first page has arrived the address being loaded.
  std::string url() const;

  void setBackground(Background background);
  // While false, a tapped link only raises its URL-request event and the owner decides.
  void setFollowLinks(bool follow) { followLinks_ = follow; }
  // Takes the view out of the engine's native controls and stops its load.
  void removeSelf();

  void onUrlRequest(std::function<void(const UrlRequest&)> listener, Scope::Token owner);
  void onPageLoaded(std::function<void(const PageLoaded&)> listener, Scope::Token owner);

  // The page shown, laid out for the frame's width (content units; empty before any page).
  double pageHeight();
  double scrollY() const { return scroll_; }
  void scrollTo(double y);
  std::vector<WebLink> links();
  std::vector<Rect> boxesOf(const std::string& tagName);
  std::string title() const;

  const Bitmap* paint(double scale) override;
  bool touch(const TouchEvent& event) override;
  bool scroll(double dy) override;
  Json describe() const override;

 private:
  enum class Step { visit, reload, back };
  template <typename Event>
  using Listeners = std::vector<std::pair<std::function<void(const Event&)>, Scope::Token>>;

  explicit WebView(Engine& engine);
  void begin(const std::string& url, Step step, UrlRequestKind kind);
  void show(std::shared_ptr<HtmlDocument> document, const std::string& url, Step step);
  void finish(PageLoaded page);
  bool layOut();
  void tap(Point inFrame);
  void raise(const UrlRequest& request);
  void raise(const PageLoaded& page);

  Engine& engine_;
  std::weak_ptr<WebView> self_;
  std::unique_ptr<History> history_;
  std::shared_ptr<HtmlDocument> document_;
  std::unique_ptr<PageLoad> load_;
  std::string pendingUrl_;
  Background background_ = Background::white;
  bool followLinks_ = true;
  double scroll_ = 0;
  double backScroll_ = 0;  // where the page being gone back to was left
  Bitmap bitmap_;
  double paintedScale_ = 0;
  bool dirty_ = true;
  struct Press {
    int touchId = 0;
    Point start;
    double scrollAtStart = 0;
    bool dragging = false;
  };
  std::optional<Press> press_;
  Listeners<UrlRequest> urlListeners_;
  Listeners<PageLoaded> loadedListeners_;
};

// For flows and tests: finds the first visible web view (topmost first) showing a link whose
// text or whole address is `textOrUrl`, scrolls it into sight and returns the content point
// a finger would tap; nothing when no such link is shown.
std::optional<Point> linkTapPoint(Engine& engine, const std::string& textOrUrl);

}  // namespace platform::web
