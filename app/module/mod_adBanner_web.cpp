#include "app/module/mod_adBanner_web.h"

#include "app/app.h"
#include "app/module/mod_adBanner_place.h"
#include "app/module/mod_adBanner_web_android.h"
#include "app/module/mod_adBanner_web_iOS.h"
#include "app/module/mod_netWorkStatus.h"
#include "app/module/mod_parental_gate.h"

namespace app::mod_adBanner_web {

AdBanner::AdBanner(App& app) : app_(app), serverLink_(app.engine, app.preference, app.clock) {}

std::shared_ptr<platform::web::WebView> AdBanner::newView(const std::string& url) {
  auto view =
      platform::web::WebView::create(app_.engine, mod_adBanner_place::bannerFrame(app_.engine));
  view->id = "webAdBanner";
  view->setBackground(platform::web::Background::transparent);
  // A link is never followed inside the strip.
  view->setFollowLinks(false);
  view->onUrlRequest(
      [this](const platform::web::UrlRequest& request) {
        if (request.kind == platform::web::UrlRequestKind::link) linkTapped(request.url);
      },
      scope_.token());
  view->onPageLoaded(
      [this, loaded = view.get()](const platform::web::PageLoaded& page) {
        if (!page.failed) pageLoaded(*loaded);
      },
      scope_.token());
  view->load(url);
  return view;
}

void AdBanner::askFor(const std::string& pageType) {
  if (inFlight_) return;
  inFlight_ = true;
  failed_ = false;
  const std::uint64_t request = ++latestRequest_;
  serverLink_.adPage(pageType, scope_.token(),
                     [this, request](const std::optional<server_link::AdPage>& page) {
                       // The answer to a request sent before the last `hide` is for a screen
                       // that has gone, even when the next screen has set the mark again with
                       // a request of its own.
                       if (request != latestRequest_) return;
                       // A failed request has been written to the debug console; the mark
                       // stays until `hide` or a retry.
                       if (!page) {
                         failed_ = true;
                         return;
                       }
                       answered(*page);
                     });
}

void AdBanner::retryFailed() {
  if (!failed_ || !inFlight_) return;
  inFlight_ = false;
  reload(pageType_);
}

bool AdBanner::connected() const {
  return mod_netWorkStatus::networksConection(app_.engine);
}

void AdBanner::storeAnswer(const server_link::AdBanner& banner) {
  app_.preference.save({{"banner_ad_url", banner.url}, {"banner_ad_title", banner.title}});
}

void AdBanner::logEvent(const std::string& action) {
  app_.engine.analytics().logEvent(
      mod_adBanner_place::bannerLabel(app_.currentScene()) + "【廣告】" +
      app_.preference.getString("banner_ad_title").value_or("") + action);
}

void AdBanner::logShown() {
  logEvent("【顯示】");
}

void AdBanner::linkTapped(const std::string& url) {
  stopLoading();
  logEvent("【點擊】");
  mod_parental_gate::openOutside(app_, url);
  // Before any screen has asked for a page type there is none to ask for again.
  if (!pageType_.empty()) reload(pageType_);
}

std::unique_ptr<AdBanner> newAdBanner(App& app) {
  if (app.engine.config().platform == platform::PlatformName::android) {
    return std::make_unique<mod_adBanner_web_android::AndroidAdBanner>(app);
  }
  return std::make_unique<mod_adBanner_web_iOS::IosAdBanner>(app);
}

}  // namespace app::mod_adBanner_web
