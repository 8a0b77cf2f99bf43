// The web banner on Android: at most one web view, replaced whole by a new one on each
// answer that names a banner page.
#pragma once

#include <memory>

#include "app/module/mod_adBanner_web.h"

namespace app::mod_adBanner_web_android {

class AndroidAdBanner final : public mod_adBanner_web::AdBanner {
 public:
  // The view loads the stored `banner_ad_url`; without a connection nothing is seen.
  explicit AndroidAdBanner(App& app);
  ~AndroidAdBanner() override { removeView(); }

  void reload(const std::string& pageType) override;
  void hide() override;
  void reHide() override;

 private:
  void answered(const server_link::AdPage& page) override;
  void stopLoading() override;
  void removeView();

  std::shared_ptr<platform::web::WebView> view_;
};

}  // namespace app::mod_adBanner_web_android
