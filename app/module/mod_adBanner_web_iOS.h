// The web banner on iOS: two web views of the same size at the same place, one in front and
// one behind. Each new page is loaded into the view behind and brought to the front once it
// has loaded, so the strip never shows a page half drawn.
#pragma once

#include <array>
#include <memory>

#include "app/module/mod_adBanner_web.h"

namespace app::mod_adBanner_web_iOS {

class IosAdBanner final : public mod_adBanner_web::AdBanner {
 public:
  // Both views load the stored `banner_ad_url`; without a connection nothing is seen.
  explicit IosAdBanner(App& app);
  ~IosAdBanner() override;

  void reload(const std::string& pageType) override;
  void hide() override;
  void reHide() override;

 private:
  struct Face {
    std::shared_ptr<platform::web::WebView> view;
    bool visible = true;
  };

  void answered(const server_link::AdPage& page) override;
  void stopLoading() override;
  void pageLoaded(const platform::web::WebView& view) override;
  // Brings the view `loaded` to the front; the shown event is logged once for each page that
  // comes to the front.
  void bringToFront(std::size_t loaded);
  void hideAll();
  bool eitherVisible() const;
  // The views are seen where both the group and the view itself are visible.
  void applyVisibility();

  std::array<Face, 2> faces_;
  std::size_t front_ = 1;   // the view created second starts in front
  bool pageShown_ = false;  // the page in front has been logged as shown
};

}  // namespace app::mod_adBanner_web_iOS
