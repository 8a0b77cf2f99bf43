#include "app/module/mod_adBanner_web_iOS.h"

#include "app/app.h"

namespace app::mod_adBanner_web_iOS {

namespace {

// A loaded page is brought to the front, and `reHide` acts, this long afterwards.
constexpr platform::Millis kSettleDelay = 300;

}  // namespace

IosAdBanner::IosAdBanner(App& app) : AdBanner(app) {
  const std::string url = app.preference.getString("banner_ad_url").value_or("");
  for (Face& face : faces_) face.view = newView(url);
  if (!connected()) hideAll();
}

IosAdBanner::~IosAdBanner() {
  for (Face& face : faces_) face.view->removeSelf();
}

void IosAdBanner::reload(const std::string& pageType) {
  pageType_ = pageType;
  if (!connected()) return hideAll();
  faces_[front_].visible = true;
  applyVisibility();
  askFor(pageType);
}

void IosAdBanner::answered(const server_link::AdPage& page) {
  // "{}" (no banner for the page type) and an answer that finds both views hidden leave
  // the mark set until the next `hide`.
  if (!page.banner || !inFlight_ || !eitherVisible()) return;
  storeAnswer(*page.banner);
  faces_[1 - front_].view->load(page.banner->url);
  inFlight_ = false;
}

void IosAdBanner::pageLoaded(const platform::web::WebView& view) {
  const std::size_t loaded = faces_[0].view.get() == &view ? 0 : 1;
  app_.engine.after(
      kSettleDelay, [this, loaded] { bringToFront(loaded); }, scope_);
}

void IosAdBanner::bringToFront(std::size_t loaded) {
  // The load that finished is the one in front: the page it replaced was never seen whole. A
  // load that finishes in the view in front swaps nothing; a page still loading in the view
  // that goes behind is stopped, so it cannot come back over the newer one.
  if (!eitherVisible()) return;
  groupVisible_ = true;
  if (loaded != front_) {
    faces_[front_].view->stop();
    faces_[front_].visible = false;
    front_ = loaded;
    pageShown_ = false;
  }
  faces_[front_].visible = true;
  if (!pageShown_) logShown();
  pageShown_ = true;
  applyVisibility();
}

void IosAdBanner::hide() {
  inFlight_ = false;
  hideAll();
}

void IosAdBanner::reHide() {
  app_.engine.after(
      kSettleDelay, [this] { hideAll(); }, scope_);
}

void IosAdBanner::hideAll() {
  groupVisible_ = false;
  pageShown_ = false;
  stopLoading();
  for (Face& face : faces_) face.visible = false;
  applyVisibility();
}

void IosAdBanner::stopLoading() {
  for (Face& face : faces_) face.view->stop();
}

bool IosAdBanner::eitherVisible() const {
  return faces_[0].visible || faces_[1].visible;
}

void IosAdBanner::applyVisibility() {
  for (Face& face : faces_) face.view->visible = groupVisible_ && face.visible;
}

}  // namespace app::mod_adBanner_web_iOS
