#include "app/stand_in_scene.h"

#include "app/module/mod_banner.h"
#include "app/module/mod_colors.h"
#include "app/scene_kit.h"

namespace app {

void StandInScene::aboutToShow() {
  // The real screens switch the activity indicator off once their content has come.
  app_.engine.activityIndicator(false);
}

void StandInScene::create() {
  const platform::Size content = app_.engine.content();
  view().insert(whiteBackground(app_));
  view().insert(mod_banner::createbanner(app_, title_));
  auto note = view().insert(label("這個畫面即將推出，敬請期待！", 34, 320, content.height / 2,
                                  mod_colors::getRGB("zbc_darkbrown")));
  note->id = "stand_in_note";
}

}  // namespace app
