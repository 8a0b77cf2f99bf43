/*
 * Reloads the banner on return, hides it only when going deeper, and passes a tapped entry to
 * level three.
 */
#include "app/second_show_menu.h"

namespace app {

void SecondShowMenu::cameBack() {
  if (app_.adBanner) app_.adBanner->reload("video");
}

void SecondShowMenu::leaving(bool deeper) {
  if (deeper && app_.adBanner) app_.adBanner->hide();
}

void SecondShowMenu::tapped(const server_link::VideoItem& item) {
  openNextLevel(item, "third_title", "third_video_id", "third_show_menu");
}

}  // namespace app
