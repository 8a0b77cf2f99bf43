// The theme-activity page: the activity's own page in a web view, under its name.
#pragma once

#include "app/web_page_scene.h"

namespace app {

class ActivityWeb : public WebPageScene {
 public:
  using WebPageScene::WebPageScene;

 protected:
  std::string title() override { return app_.preference.getText("activity_name"); }
  std::string page() override { return app_.preference.getString("activity_url").value_or(""); }
};

}  // namespace app
