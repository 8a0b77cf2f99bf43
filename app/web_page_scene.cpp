#include "app/web_page_scene.h"

#include "app/module/mod_banner.h"
#include "app/scene_kit.h"

namespace app {

void WebPageScene::create() {
  view().insert(whiteTitleBar(app_));
  auto banner = view().insert(mod_banner::createbanner(app_, title()));
  title_ = std::static_pointer_cast<platform::TextObject>(banner->findById("banner_title"));

  page_ = page();
  openView();
}

void WebPageScene::openView() {
  loaded_ = true;
  goBackWhenLoaded_ = false;
  webView_ = platform::web::WebView::create(app_.engine, belowTitleBar(app_));
  webView_->id = name() + "_webview";
  webView_->onUrlRequest([this](const auto& request) { onUrlRequest(request); },
                         viewScope_.token());
  webView_->onPageLoaded([this](const auto&) { onPageLoaded(); }, viewScope_.token());
  webView_->load(page_);
}

void WebPageScene::aboutToShow() {
  // The theme activity can change while the scene is kept: its name is shown, and a new page
  // gets a view of its own, so that neither the old page nor its history is seen under it.
  mod_banner::setTitle(*title_, title());
  if (std::string address = page(); address != page_) {
    page_ = std::move(address);
    closeView();
    openView();
  }
  webView_->visible = true;
  markShown();
}

void WebPageScene::didShow() {
  webView_->reload();
  if (app_.adBanner) app_.adBanner->reHide();
}

void WebPageScene::didHide() {
  webView_->visible = false;
}

void WebPageScene::destroy() {
  closeView();
}

void WebPageScene::closeView() {
  viewScope_.close();
  webView_->removeSelf();
}

void WebPageScene::onUrlRequest(const platform::web::UrlRequest& request) {
  // A linked page is being fetched.
  if (request.url != page_) loaded_ = false;
}

void WebPageScene::onPageLoaded() {
  loaded_ = true;
  if (goBackWhenLoaded_) {
    goBackWhenLoaded_ = false;
    webView_->goBack();
  }
}

void WebPageScene::onBackKey() {
  if (webView_->canGoBack()) {
    webView_->goBack();
    goBackWhenLoaded_ = false;
  } else if (!loaded_) {
    goBackWhenLoaded_ = true;
  } else {
    goBack();
  }
}

void WebPageScene::onBannerBack() {
  if (webView_->canGoBack()) {
    webView_->goBack();
  } else {
    goBack();
  }
}

}  // namespace app
