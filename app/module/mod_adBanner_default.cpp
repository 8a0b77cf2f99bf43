/*
 * Builds the built-in picture banner as a one-button group and handles its tap. The place on
 * screen and the analytics label both come from mod_adBanner_place, which keeps them the same as
 * for the web banner. A tap is played and logged first, then needs a connection before the stored
 * address goes to the parental gate.
 */
#include "app/module/mod_adBanner_default.h"

#include "app/app.h"
#include "app/module/mod_adBanner_place.h"
#include "app/module/mod_netWorkStatus.h"
#include "app/module/mod_parental_gate.h"
#include "platform/core/button.h"

namespace app::mod_adBanner_default {

namespace {

void released(App& app) {
  // Sound and event come before the network check, so an offline tap is counted too.
  app.sounds.play("buttonClick");
  app.engine.analytics().logEvent(mod_adBanner_place::bannerLabel(app.currentScene()) +
                                  "【廣告】預設【點擊】");
  if (!mod_netWorkStatus::networksConection(app.engine)) {
    app.engine.alerts().show("網路無連線", "網路無連線，無法打開連結！", {"了解"});
    return;
  }
  mod_parental_gate::openOutside(app, app.preference.getString("banner_ad_open_url").value_or(""));
}

}  // namespace

std::shared_ptr<platform::Group> newAdBanner(App& app) {
  auto group = std::make_shared<platform::Group>();
  const platform::Rect strip = mod_adBanner_place::bannerFrame(app.engine);
  // One frame of exactly the strip's size, so picture and button cover the same area.
  auto sheet = std::make_shared<const platform::ImageSheet>(
      platform::ImageSheet::strip("assets/banner_ad.jpg", strip.width, strip.height, 1));
  // A button of one frame: it acts when a touch that began on it ends on it.
  group->insert(std::make_shared<platform::Button>(
      app.engine.input(), platform::ButtonSpec{.id = "defaultAdBanner",
                                               .sheet = std::move(sheet),
                                               .x = strip.center().x,
                                               .y = strip.center().y,
                                               .onRelease = [&app] { released(app); }}));
  return group;
}

}  // namespace app::mod_adBanner_default
