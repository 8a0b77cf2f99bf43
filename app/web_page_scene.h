// The design the news page and the theme-activity page share: a web page from the server in a
// web view under a title bar. The scene keeps the view and its history between visits, and
// two flags on it: loaded, and go-back-when-loaded (for the back key during a load).
#pragma once

#include <memory>
#include <string>

#include "app/app_scene.h"
#include "platform/web/web_view.h"

namespace app {

class WebPageScene : public AppScene {
 public:
  using AppScene::AppScene;

  void create() override;
  void didShow() override;
  void didHide() override;
  void destroy() override;
  void onBackKey() override;
  void onBannerBack() override;

 protected:
  void aboutToShow() override;
  // The title and the page, read when the scene is created and again at each show.
  virtual std::string title() = 0;
  virtual std::string page() = 0;
  // What the scene does besides, when it is about to show.
  virtual void markShown() {}

 private:
  // The web view of `page_`, loading it, with fresh flags and an empty history.
  void openView();
  void closeView();
  void onUrlRequest(const platform::web::UrlRequest& request);
  void onPageLoaded();

  std::shared_ptr<platform::TextObject> title_;
  std::shared_ptr<platform::web::WebView> webView_;
  std::string page_;
  bool loaded_ = true;
  bool goBackWhenLoaded_ = false;
  // The view's listeners live as long as the view, across the scene's showings.
  platform::Scope viewScope_;
};

}  // namespace app
