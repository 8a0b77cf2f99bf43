/*
 * Ties page loading, history, scrolling, touch and painting into one control. Loads, reloads,
 * steps back and followed links all pass through begin, which starts a PageLoad whose callbacks
 * lead to show and then finish. Methods that read positions from the document call layOut first,
 * as it fits the page to the current frame and the scroll offset to the page. Changes to the
 * picture set dirty_, and paint redraws into the kept bitmap when that flag, the scale or the
 * pixel size calls for it.
 */
#include "platform/web/web_view.h"

#include <algorithm>
#include <cmath>

#include "platform/render/cairo_handles.h"
#include "platform/web/internal/address.h"
#include "platform/web/internal/history.h"
#include "platform/web/internal/html_document.h"
#include "platform/web/internal/page_load.h"

namespace platform::web {

namespace {

// The bitmap is the frame at the screen's scale; a frame larger than any screen draws nothing.
constexpr long kLargestSide = 8192;
// Bounds the area as well: 8192 by 4096 just fits, 8192 by 8192 does not. The sides are tested
// first, which keeps their product within a long.
constexpr long kLargestBitmap = 8192L * 4096L;

// Each axis is compared alone, so the tolerance is a square: a move of exactly 10 both across and
// down still counts as a tap.
bool beyondSlop(Point from, Point to) {
  return std::abs(to.x - from.x) > WebView::kTapSlop || std::abs(to.y - from.y) > WebView::kTapSlop;
}

}  // namespace

std::shared_ptr<WebView> WebView::create(Engine& engine, Rect frame) {
  std::shared_ptr<WebView> view(new WebView(engine));
  // The view keeps a weak pointer to itself so that raise can hold it alive during callbacks; a
  // shared one would keep it from ever being destroyed.
  view->self_ = view;
  view->frame = frame;
  engine.nativeControls().add(view);
  return view;
}

WebView::WebView(Engine& engine) : engine_(engine), history_(std::make_unique<History>()) {}

// Defined here, where History and PageLoad are complete types, as their unique_ptr members need
// for deletion.
WebView::~WebView() = default;

bool WebView::load(const std::string& url) {
  if (!isWebAddress(url)) return false;
  begin(url, Step::visit, UrlRequestKind::other);
  return true;
}

void WebView::reload() {
  const std::string address = url();
  if (address.empty()) return;
  // Before the first page has shown, a reload is still that page's first visit: the history
  // must begin with it, however slowly it arrives.
  begin(address, history_->current() ? Step::reload : Step::visit, UrlRequestKind::other);
}

void WebView::stop() {
  // Destroying the load closes its scope, so no later answer reaches this view. No page-loaded
  // event is raised for a stopped load.
  load_.reset();
}

void WebView::goBack() {
  // The history moves at once, as a browser's does; the page follows when it has loaded.
  if (auto previous = history_->back()) {
    // Kept until the page arrives, because scroll_ still belongs to the page on display.
    backScroll_ = previous->scroll;
    begin(previous->address, Step::back, UrlRequestKind::other);
  }
}

bool WebView::canGoBack() const {
  return history_->canGoBack();
}

bool WebView::isLoading() const {
  return load_ != nullptr;
}

std::string WebView::url() const {
  return history_->current().value_or(pendingUrl_);
}

void WebView::setBackground(Background background) {
  background_ = background;
  dirty_ = true;
}

void WebView::removeSelf() {
  stop();
  press_.reset();
  // Comes last, since the control list may hold the last reference to this view.
  engine_.nativeControls().remove(*this);
}

void WebView::onUrlRequest(std::function<void(const UrlRequest&)> listener, Scope::Token owner) {
  urlListeners_.emplace_back(std::move(listener), std::move(owner));
}

void WebView::onPageLoaded(std::function<void(const PageLoaded&)> listener, Scope::Token owner) {
  loadedListeners_.emplace_back(std::move(listener), std::move(owner));
}

void WebView::begin(const std::string& url, Step step, UrlRequestKind kind) {
  if (!history_->current()) pendingUrl_ = url;
  PageLoad::Listener listener{
      .ready =
          [this, url, step](std::shared_ptr<HtmlDocument> document, bool complete) {
            show(std::move(document), url, step);
            if (complete) finish({url});
          },
      .pictureArrived = [this] { dirty_ = true; },
      .failed =
          [this, url](const std::string& error) {
            finish({url, true, error});
          },
      .finished = [this, url] { finish({url}); },
  };
  // Replaces any load under way; the old one is destroyed along with its callbacks, so a
  // superseded page cannot show itself later.
  load_ = std::make_unique<PageLoad>(engine_.network(), url, Size{frame.width, frame.height},
                                     std::move(listener));
  load_->start();
  // Raised once the load is under way, so a listener that stops it stops this very load.
  raise(UrlRequest{url, kind});
}

void WebView::show(std::shared_ptr<HtmlDocument> document, const std::string& url, Step step) {
  // Must run before scroll_ is reset below: it hands the history the offset at which the old page
  // was left. Steps back and reloads add no entry.
  if (step == Step::visit) history_->visit(url, scroll_);
  pendingUrl_.clear();
  document_ = std::move(document);
  if (step != Step::reload) scroll_ = 0;
  dirty_ = true;
  // Back on a page, the user finds it where they left it.
  if (step == Step::back) scrollTo(backScroll_);
}

// Takes the page by value because resetting the load destroys the callback that called this, with
// the strings it captured. The reset precedes the event so listeners find isLoading false, and a
// load they start is not thrown away afterwards.
void WebView::finish(PageLoaded page) {
  load_.reset();
  raise(page);
}

void WebView::raise(const UrlRequest& request) {
  // A listener may drop the last hold on this view; it lives until the event is delivered.
  auto keep = self_.lock();
  callAlive(urlListeners_, request);
}

void WebView::raise(const PageLoaded& page) {
  auto keep = self_.lock();
  callAlive(loadedListeners_, page);
}

bool WebView::layOut() {
  if (!document_) return false;
  document_->layOut(static_cast<int>(frame.width), static_cast<int>(frame.height));
  // The largest offset puts the page's end at the frame's bottom: a page 1500 high in a frame of
  // 1048 scrolls to at most 452. A page shorter than the frame stays at 0.
  scroll_ = std::clamp(scroll_, 0.0, std::max(0.0, document_->height() - frame.height));
  return true;
}

double WebView::pageHeight() {
  return layOut() ? document_->height() : 0;
}

void WebView::scrollTo(double y) {
  if (!layOut()) return;
  const double wanted = std::clamp(y, 0.0, std::max(0.0, document_->height() - frame.height));
  if (wanted == scroll_) return;
  scroll_ = wanted;
  dirty_ = true;
}

// Reports the scroll as handled even when the page is already at its end or there is no page.
bool WebView::scroll(double dy) {
  scrollTo(scroll_ + dy);
  return true;
}

std::vector<WebLink> WebView::links() {
  std::vector<WebLink> found;
  if (!layOut()) return found;
  for (PageLink& link : document_->links()) {
    found.push_back({std::move(link.text), std::move(link.address), link.box});
  }
  return found;
}

std::vector<Rect> WebView::boxesOf(const std::string& tagName) {
  return layOut() ? document_->boxesOf(tagName) : std::vector<Rect>{};
}

std::string WebView::title() const {
  return document_ ? document_->title() : std::string();
}

const Bitmap* WebView::paint(double scale) {
  const long width = std::lround(frame.width * scale);
  const long height = std::lround(frame.height * scale);
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
      width * height > kLargestBitmap) {
    return nullptr;
  }
  // The size is compared as well, so a resized frame is repainted without anyone marking the view
  // dirty.
  if (!dirty_ && scale == paintedScale_ && bitmap_.width == width && bitmap_.height == height) {
    return &bitmap_;
  }
  bitmap_.width = static_cast<int>(width);
  bitmap_.height = static_cast<int>(height);
  // Refills the whole buffer, so nothing of the last painting shows through where the page leaves
  // its background open.
  bitmap_.pixels.assign(static_cast<std::size_t>(width * height),
                        background_ == Background::white ? 0xffffffffu : 0u);
  if (layOut()) {
    auto* data = reinterpret_cast<unsigned char*>(bitmap_.pixels.data());
    // Cairo draws straight into the bitmap's own pixels, four bytes each, without a copy. The
    // pixel vector must not be resized while this surface exists.
    render::SurfacePtr surface = render::checked(cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, bitmap_.width, bitmap_.height, bitmap_.width * 4));
    if (surface) {
      render::ContextPtr cr(cairo_create(surface.get()));
      cairo_scale(cr.get(), scale, scale);
      // The page is drawn in content units, with the scale applied by the context. The frame is
      // rounded up so that a partly covered last row or column is still drawn.
      document_->draw(cr.get(), static_cast<int>(std::lround(scroll_)),
                      static_cast<int>(std::ceil(frame.width)),
                      static_cast<int>(std::ceil(frame.height)));
      cr.reset();
      // Pending drawing must reach the memory before the pixels are read directly; the context is
      // released first so it can add nothing more.
      cairo_surface_flush(surface.get());
    }
  }
  dirty_ = false;
  paintedScale_ = scale;
  return &bitmap_;
}

bool WebView::touch(const TouchEvent& event) {
  const Point at{event.x, event.y};
  const bool ours = press_ && press_->touchId == event.touchId;
  switch (event.phase) {
    case TouchPhase::began:
      press_ = Press{event.touchId, at, scroll_, false};
      break;
    case TouchPhase::moved:
      if (!ours) break;
      // Once set, dragging stays set: a finger that wanders off and returns to its start does not
      // tap.
      press_->dragging = press_->dragging || beyondSlop(press_->start, at);
      // Measured from where the press began, not from the last move, so rounding and clamping do
      // not add up. Pressed at y 500 with the page at 100, a finger now at 460 scrolls to 140.
      if (press_->dragging) scrollTo(press_->scrollAtStart - (at.y - press_->start.y));
      break;
    case TouchPhase::ended: {
      // The distance is tested again because the touch may end far from its start without a move
      // event in between.
      const bool tapped = ours && !press_->dragging && !beyondSlop(press_->start, at);
      press_.reset();
      // From content to frame coordinates: a touch at (100, 300) in a frame at (0, 88) becomes
      // (100, 212). The tap then adds the scroll offset to find the spot on the page.
      if (tapped) tap({at.x - frame.x, at.y - frame.y});
      break;
    }
    case TouchPhase::cancelled:
      press_.reset();
      break;
  }
  return true;
}

void WebView::tap(Point inFrame) {
  if (!layOut()) return;
  const auto link = document_->linkAt({inFrame.x, inFrame.y + scroll_});
  // Only http and https leave the page: javascript:, file:, mailto: and the like do nothing.
  if (!link || !isWebAddress(*link)) return;
  // A link to a place on the same page has nowhere to go in a view without anchors.
  if (link->find('#') != std::string::npos && withoutFragment(*link) == withoutFragment(url())) {
    return;
  }
  // Following the link raises the URL-request event within begin, so the raise below serves just
  // the case where the owner decides.
  if (followLinks_) return begin(*link, Step::visit, UrlRequestKind::link);
  raise(UrlRequest{*link, UrlRequestKind::link});
}

Json WebView::describe() const {
  return Json{{"kind", "webview"},      {"id", id},
              {"url", url()},           {"visible", visible},
              {"loading", isLoading()}, {"canGoBack", canGoBack()}};
}

std::optional<Point> linkTapPoint(Engine& engine, const std::string& textOrUrl) {
  const auto& controls = engine.nativeControls().all();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    auto* view = dynamic_cast<WebView*>(it->get());
    if (view == nullptr || !engine.nativeControls().shows(*view)) continue;
    for (const WebLink& link : view->links()) {
      // A link matches by its exact text or address; one without width has no spot to tap and is
      // passed over.
      if ((link.text != textOrUrl && link.url != textOrUrl) || link.box.width <= 0) continue;
      const double top = view->scrollY();
      if (link.box.y < top || link.box.y + link.box.height > top + view->frame.height) {
        view->scrollTo(link.box.y);
      }
      const Point centre = link.box.center();
      const Rect& frame = view->frame;
      // The offset is read again because scrollTo may stop short. A link at y 2000, 40 high, on a
      // page of 2500 in a frame of 1048 scrolls to 1452, so its centre lies at 2020 - 1452 = 568
      // within the frame. Clamping to the size minus one keeps the point inside the far edges.
      return Point{frame.x + std::clamp(centre.x, 0.0, frame.width - 1),
                   frame.y + std::clamp(centre.y - view->scrollY(), 0.0, frame.height - 1)};
    }
  }
  return std::nullopt;
}

}  // namespace platform::web
