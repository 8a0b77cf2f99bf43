// Level 1 of the video catalogue, "ZOLBI TV": the top entries. Opening one pauses the app tune
// until level 2 is on screen; the advertising banner shows the "video" page while the user
// browses levels 1 and 2.
#pragma once

#include "app/show_menu.h"

namespace app {

class FirstShowMenu : public ShowMenu {
 public:
  explicit FirstShowMenu(App& app)
      : ShowMenu(app, {.level = server_link::VideoLevel::first, .adBanner = true}) {}

 protected:
  void listRebuilt() override;
  void leaving(bool deeper) override;
  void tapped(const server_link::VideoItem& item) override;
};

}  // namespace app
