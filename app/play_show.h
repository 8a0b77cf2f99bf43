// The video page: the video's web page under a title banner with its name. The banner and the
// web view are built on every show and removed on every hide; back leads to level 3, which
// keeps its list.
#pragma once

#include <memory>

#include "app/app_scene.h"
#include "platform/web/web_view.h"

namespace app {

class PlayShow : public AppScene {
 public:
  using AppScene::AppScene;

  void create() override;
  void didShow() override;
  void willHide() override;
  void didHide() override;

 protected:
  void aboutToShow() override;

 private:
  std::shared_ptr<platform::Group> banner_;
  std::shared_ptr<platform::web::WebView> webView_;
};

}  // namespace app
