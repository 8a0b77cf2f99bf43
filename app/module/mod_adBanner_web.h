// The web advertising banner: one object for the whole run, made at start-up, that each
// screen asks to `reload` for its page type and hides again when it leaves. Its two forms,
// chosen once by platform, implement this interface: mod_adBanner_web_iOS (two web views, the
// new page loaded into the hidden one) and mod_adBanner_web_android (one view, replaced).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/server_link.h"
#include "platform/core/scope.h"
#include "platform/web/web_view.h"

namespace app {
class App;
}

namespace app::mod_adBanner_web {

class AdBanner {
 public:
  virtual ~AdBanner() = default;
  AdBanner(const AdBanner&) = delete;
  AdBanner& operator=(const AdBanner&) = delete;

  // Asks the server for the banner of `pageType` ("index", "checkIn", "video" or "news").
  virtual void reload(const std::string& pageType) = 0;
  virtual void hide() = 0;
  // Hides the banner 300 ms from now (for screens that must not show it).
  virtual void reHide() = 0;
  // Asks again for the page type last asked for when that request failed and no screen has
  // hidden the banner since: the home screen's sync has just reached the server.
  void retryFailed();

 protected:
  explicit AdBanner(App& app);

  // A web view in the strip, transparent, whose tapped links are handed to linkTapped.
  std::shared_ptr<platform::web::WebView> newView(const std::string& url);
  // Sends the page request, unless one is already in flight.
  void askFor(const std::string& pageType);
  virtual void answered(const server_link::AdPage& page) = 0;
  virtual void stopLoading() = 0;
  // A page has loaded in `view`, one of the strip's views.
  virtual void pageLoaded(const platform::web::WebView& view) { (void)view; }

  bool connected() const;
  void logShown();
  void storeAnswer(const server_link::AdBanner& banner);

  App& app_;
  bool groupVisible_ = true;
  bool inFlight_ = false;
  std::string pageType_;  // the page type last asked for
  platform::Scope scope_;

 private:
  void linkTapped(const std::string& url);
  void logEvent(const std::string& action);

  server_link::ServerLink serverLink_;
  std::uint64_t latestRequest_ = 0;  // the number of the last page request sent
  bool failed_ = false;              // the last request sent failed
};

// `newAdBanner`: the form of the platform the app runs on.
std::unique_ptr<AdBanner> newAdBanner(App& app);

}  // namespace app::mod_adBanner_web
