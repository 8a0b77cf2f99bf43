/*
 * Brings the app up in one fixed order: the App object is created and handed to the engine, the
 * scenes are registered, sounds and stored preferences are loaded, reminders, banner, analytics
 * and sharing are set up, and the home scene opens last.
 */
#include "app/main.h"

#include <memory>

#include "app/app.h"
#include "app/automation_state.h"
#include "app/back_navigation.h"
#include "app/config.h"
#include "app/module/mod_season.h"
#include "app/scene_registry.h"

namespace app {

void main(platform::Engine& engine) {
  auto app = std::make_shared<App>(engine);
  engine.keepAppState(app);
  registerScenes(*app);
  exposeState(*app);

  app->global_back_sence = "exit";
  config::apply(engine);
  app->sounds.load();
  app->preference.load();
  // Has to follow the load above, since it works on the stored preferences.
  mod_season::settleRoll(app->preference);
  app->reminders.start();
  app->adBanner = mod_adBanner_web::newAdBanner(*app);
  if (engine.config().platform == platform::PlatformName::android) installKeyHandler(*app);
  const bool ios = engine.config().platform == platform::PlatformName::ios;
  engine.analytics().start(ios ? app->settings.analyticsKeyIos : app->settings.analyticsKeyAndroid,
                           app->settings.analyticsServiceUrl);
  engine.analytics().logEvent("【APP】啟動");
  engine.sharing().setServiceUrl(app->settings.shareServiceUrl);
  app->gotoScene("main_menu");
}

}  // namespace app
