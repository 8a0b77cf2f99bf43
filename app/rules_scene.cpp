/*
 * Shows a scrolling text under a title bar and, in builds with the operator screens, watches three
 * touch areas for a gesture. `create` builds the objects once with empty texts; `aboutToShow`
 * fills them from the scene parameters before each show. The three areas share one handler and the
 * flags in `touched_`, which `didShow` clears.
 */
#include "app/rules_scene.h"

#include "app/module/mod_colors.h"
#include "app/operator_screens.h"
#include "app/scene_kit.h"

namespace app {

namespace {

constexpr double barHeight = titleBarHeight;
constexpr double textTop = 77;
constexpr double spaceAfterText = 88;
constexpr double textWidth = 550;
constexpr double cornerSize = 150;

}  // namespace

void RulesScene::create() {
  const platform::Size content = app_.engine.content();
  view().insert(whiteBackground(app_));

  scroll_ = addScrollView(view(), app_, barHeight, "rules_scroll");
  text_ = scroll_->content().insert(std::make_shared<platform::TextObject>("", 32));
  text_->id = "rules_text";
  text_->wrapWidth = textWidth;
  text_->color = mod_colors::getRGB("zbc_darkbrown");
  // A block 550 wide, centred: its left edge sits at the centre minus half the width.
  text_->anchorX = 0;
  text_->anchorY = 0;
  text_->x = (content.width - textWidth) / 2;
  text_->y = textTop;

  TitleBar bar = closeTitleBar(app_, "", [this] { goBack(); });
  title_ = bar.title;
  title_->id = "rules_title";
  view().insert(bar.group);

  if (operatorScreensBuilt()) addHiddenEntry(*bar.strip);
}

void RulesScene::addHiddenEntry(platform::RectShape& titleStrip) {
  titleStrip.touch = [this](const platform::TouchEvent& event) {
    return onAreaTouch(titleBar, event);
  };
  addCornerArea("settingLeftBtn", cornerSize / 2, leftCorner);
  // The x given is the centre of the square: half of 150 in from the edge, so it ends flush with
  // the side of the content.
  addCornerArea("settingRightBtn", app_.engine.content().width - cornerSize / 2, rightCorner);
}

void RulesScene::addCornerArea(const char* id, double x, Area area) {
  auto corner = view().insert(std::make_shared<platform::RectShape>(cornerSize, cornerSize));
  corner->id = id;
  corner->x = x;
  corner->y = app_.engine.content().height - cornerSize / 2;
  corner->fill = {0.9, 0.9, 0.9, 0.05};
  corner->touch = [this, area](const platform::TouchEvent& event) {
    return onAreaTouch(area, event);
  };
}

// Each area has one flag, set when a touch begins and cleared when it ends, so the order in which
// the fingers land does not matter.
bool RulesScene::onAreaTouch(Area area, const platform::TouchEvent& event) {
  if (event.phase == platform::TouchPhase::began) touched_[area] = true;
  if (event.phase == platform::TouchPhase::ended) touched_[area] = false;
  const bool allThree = touched_[leftCorner] && touched_[rightCorner] && touched_[titleBar];
  if (allThree && app_.global_back_sence == "score_menu") {
    // Cleared before the scene change, so a further touch event cannot open the test switches a
    // second time; all three areas must be touched anew.
    touched_ = {};
    app_.sounds.play("game4_wormAppear");
    app_.gotoScene("setting.test_setting");
  }
  return true;
}

void RulesScene::aboutToShow() {
  title_->text = app_.parameters().getString("rules_title");
  text_->text = app_.parameters().getString("rules_text");
  // The height depends on the wrapped text, so it is set after the text: one 1000 high gives 1000
  // + 77 + 88 = 1165.
  scroll_->setScrollHeight(text_->size().height + textTop + spaceAfterText);
  scroll_->scrollToTop();
}

void RulesScene::didShow() {
  // Without multitouch the three flags could not be set together by three fingers held down.
  app_.engine.input().setMultitouch(true);
  touched_ = {};
}

void RulesScene::didHide() {
  // The setting belongs to the engine's input, not to this scene, so it would otherwise stay on
  // for the next one.
  app_.engine.input().setMultitouch(false);
}

}  // namespace app
