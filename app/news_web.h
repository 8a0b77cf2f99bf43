// The news page: the server's news list in a web view; showing it marks the news as read.
#pragma once

#include "app/web_page_scene.h"

namespace app {

class NewsWeb : public WebPageScene {
 public:
  using WebPageScene::WebPageScene;

 protected:
  std::string title() override { return "好消息"; }
  std::string page() override;
  void markShown() override;
};

}  // namespace app
