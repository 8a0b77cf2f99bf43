/*
 * Keeps one tick box in step with the stored `testMode` flag: each showing loads it, a missing
 * value counting as unticked, and each touch flips and saves it. `create` must come first, since
 * the other methods dereference the box.
 */
#include "app/setting/test_setting.h"

#include "app/scene_kit.h"

namespace app::setting {

void TestSetting::create() {
  addBackdrop(app_, view(), "遊戲設定", [this] { goBack(); });
  testMode_.emplace(view(), TickBox::Spec{.id = "box_testMode",
                                          .text = "test mode",
                                          .x = 120,
                                          .y = titleBarHeight + 100,
                                          .onTouch = [this] { onTouch(); }});
}

void TestSetting::aboutToShow() {
  testMode_->setTicked(app_.preference.getBool("testMode").value_or(false));
}

void TestSetting::onTouch() {
  app_.sounds.play("buttonClick");
  testMode_->setTicked(!testMode_->ticked());
  app_.preference.save("testMode", testMode_->ticked());
}

}  // namespace app::setting
