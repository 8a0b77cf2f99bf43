// Level 2 of the video catalogue: the entries under the level-1 entry chosen, titled with its
// name. The banner the first level showed stays while this level is on screen.
#pragma once

#include "app/show_menu.h"

namespace app {

class SecondShowMenu : public ShowMenu {
 public:
  explicit SecondShowMenu(App& app)
      : ShowMenu(app, {.level = server_link::VideoLevel::second,
                       .titleKey = "second_title",
                       .parentKey = "second_video_id",
                       .adBanner = true}) {}

 protected:
  void cameBack() override;
  void leaving(bool deeper) override;
  void tapped(const server_link::VideoItem& item) override;
};

}  // namespace app
