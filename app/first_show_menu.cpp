/*
 * Reloads the advertising banner with each rebuilt list, keeps it on the way deeper and hides it
 * otherwise.
 */
#include "app/first_show_menu.h"

namespace app {

void FirstShowMenu::listRebuilt() {
  if (app_.adBanner) app_.adBanner->reload("video");
}

void FirstShowMenu::leaving(bool deeper) {
  if (!deeper && app_.adBanner) app_.adBanner->hide();
}

void FirstShowMenu::tapped(const server_link::VideoItem& item) {
  openNextLevel(item, "second_title", "second_video_id", "second_show_menu");
}

}  // namespace app
