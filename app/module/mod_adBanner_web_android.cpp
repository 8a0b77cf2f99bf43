/*
 * Keeps the Android banner as a single view that is removed and rebuilt instead of reloaded. A
 * reload sends a request, and the answer replaces the view; while offline, reload just removes it.
 */
#include "app/module/mod_adBanner_web_android.h"

#include "app/app.h"

namespace app::mod_adBanner_web_android {

AndroidAdBanner::AndroidAdBanner(App& app) : AdBanner(app) {
  view_ = newView(app.preference.getString("banner_ad_url").value_or(""));
  if (!connected()) {
    groupVisible_ = false;
    view_->visible = false;
  }
}

void AndroidAdBanner::reload(const std::string& pageType) {
  pageType_ = pageType;
  if (!connected()) return removeView();
  askFor(pageType);
}

void AndroidAdBanner::answered(const server_link::AdPage& page) {
  // An answer that finds the mark cleared came after its screen hid the banner: dropped.
  if (!inFlight_) return;
  inFlight_ = false;
  // An answer without a banner frees the mark for the next request but leaves the current view in
  // place.
  if (!page.banner) return;
  storeAnswer(*page.banner);
  removeView();
  view_ = newView(page.banner->url);
  groupVisible_ = true;
  logShown();
}

void AndroidAdBanner::hide() {
  // Clearing the mark makes a late answer drop out and lets the next reload send its own request.
  inFlight_ = false;
  removeView();
}

void AndroidAdBanner::reHide() {
  removeView();
}

void AndroidAdBanner::stopLoading() {
  if (view_) view_->stop();
}

void AndroidAdBanner::removeView() {
  // Makes repeated removal harmless, as hide, reHide and the destructor may find the view already
  // gone.
  if (!view_) return;
  view_->removeSelf();
  view_.reset();
}

}  // namespace app::mod_adBanner_web_android
