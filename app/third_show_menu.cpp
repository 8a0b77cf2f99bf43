/*
 * Turns a tap on a listed video into an analytics event and then a way to play it, both only once
 * connectedFor(item) has agreed.
 */
#include "app/third_show_menu.h"

#include "app/module/mod_parental_gate.h"

namespace app {

void ThirdShowMenu::tapped(const server_link::VideoItem& item) {
  if (!connectedFor(item)) return;
  const std::string second = app_.preference.getString("second_title").value_or("");
  const std::string third = app_.preference.getString("third_title").value_or("");
  app_.engine.analytics().logEvent("【ZOLBI TV】【" + second + "】【" + third + "】" + item.name +
                                   "【點擊】");
  if (app_.engine.system().platform() == platform::PlatformName::android) {
    mod_parental_gate::openOutside(app_, item.url);
    return;
  }
  // Both parameters are set before goDeeper, so they are in place when play_show is entered.
  app_.parameters().set("video_url", item.url);
  app_.parameters().set("video_title", item.name);
  goDeeper("play_show");
}

}  // namespace app
