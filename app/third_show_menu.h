// Level 3 of the video catalogue: the videos under the level-2 entry chosen. A video opens in
// the video page, or on Android in the system browser while the list stays.
#pragma once

#include "app/show_menu.h"

namespace app {

class ThirdShowMenu : public ShowMenu {
 public:
  explicit ThirdShowMenu(App& app)
      : ShowMenu(app, {.level = server_link::VideoLevel::third,
                       .titleKey = "third_title",
                       .parentKey = "third_video_id"}) {}

 protected:
  void tapped(const server_link::VideoItem& item) override;
};

}  // namespace app
