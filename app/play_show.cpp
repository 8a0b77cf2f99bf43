#include "app/play_show.h"

#include "app/module/mod_banner.h"
#include "app/scene_kit.h"

namespace app {

void PlayShow::create() {
  view().insert(whiteTitleBar(app_));
}

void PlayShow::aboutToShow() {
  banner_ =
      view().insert(mod_banner::createbanner(app_, app_.parameters().getString("video_title")));
  webView_ = platform::web::WebView::create(app_.engine, belowTitleBar(app_));
  webView_->id = "play_show_webview";
  // A native control cannot fade with the scene: it shows once the scene is on screen.
  webView_->visible = false;
  webView_->load(app_.parameters().getString("video_url"));
}

void PlayShow::didShow() {
  if (webView_) webView_->visible = true;
}

void PlayShow::willHide() {
  if (!webView_) return;
  webView_->stop();
  webView_->visible = false;
  webView_->removeSelf();
  webView_.reset();
}

void PlayShow::didHide() {
  if (banner_) banner_->removeSelf();
  banner_.reset();
}

}  // namespace app
