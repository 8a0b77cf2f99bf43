#include "app/score_menu.h"

#include "app/module/mod_banner.h"
#include "app/module/mod_colors.h"
#include "app/scene_kit.h"
#include "app/score_menu_texts.h"
#include "platform/core/button.h"

namespace app {

namespace {

constexpr const char* tabSheet = "assets/score_type_btn_sheet.png";
constexpr int tabSelected = 2;
constexpr int tabNotSelected = 1;
constexpr double bannerHeight = 88;
constexpr double tabWidth = 320;
constexpr double tabHeight = 80;
constexpr double pagesTop = bannerHeight + tabHeight + 4;

}  // namespace

void ScoreMenu::create() {
  const platform::Size content = app_.engine.content();
  view().insert(whiteBackground(app_));
  auto info = std::make_shared<platform::Button>(
      app_.engine.input(), platform::ButtonSpec{.id = "infos_button",
                                                .sheet = sheetFor("assets/infos_btn.png"),
                                                .x = 580,
                                                .y = bannerHeight / 2,
                                                .onRelease = [this] { openRules(); }});
  view().insert(mod_banner::createbanner(app_, "禮物盒", info));
  buildTab(checkInPage, "tab_checkIn", "打卡獎勵");
  buildTab(gamePage, "tab_game", "闖關獎勵");
  auto separator = view().insert(std::make_shared<platform::RectShape>(content.width, 2));
  separator->x = content.width / 2;
  separator->y = pagesTop - 1;
  separator->fill = mod_colors::getRGB("zbc_lightbrown");

  checkIn_ = view().insert(std::make_shared<ScoreCheckInPage>(app_, pagesTop));
  games_ = view().insert(std::make_shared<ScoreGamePage>(app_, pagesTop));
  select(checkInPage);
}

// The tab picture is rounded at its right end; the left tab shows it turned by 180 degrees.
void ScoreMenu::buildTab(Page page, const char* id, const char* title) {
  const double x = page == checkInPage ? tabWidth / 2 : tabWidth * 3 / 2;
  const double y = bannerHeight + tabHeight / 2;
  Tab& tab = tabs_[page];
  tab.image = view().insert(std::make_shared<platform::SpriteObject>(sheetFor(tabSheet)));
  tab.image->id = id;
  tab.image->x = x;
  tab.image->y = y;
  if (page == checkInPage) tab.image->rotation = 180;
  tab.image->touch = [this, page](const platform::TouchEvent& event) {
    return onTabTouch(page, event);
  };
  tab.label = view().insert(label(title, 28, x, y, mod_colors::getRGB("zbc_darkbrown")));
}

bool ScoreMenu::onTabTouch(Page page, const platform::TouchEvent& event) {
  if (page == selected_) return true;
  if (event.phase == platform::TouchPhase::began) {
    app_.sounds.play("buttonClick");
    select(page);
  }
  return true;
}

void ScoreMenu::select(Page page) {
  selected_ = page;
  for (int each : {checkInPage, gamePage}) {
    Tab& tab = tabs_[static_cast<std::size_t>(each)];
    const bool isSelected = each == page;
    tab.image->frame = isSelected ? tabSelected : tabNotSelected;
    tab.label->color = mod_colors::getRGB(isSelected ? "zbc_yellow" : "zbc_darkbrown");
  }
  checkIn_->isVisible = page == checkInPage;
  games_->isVisible = page == gamePage;
}

void ScoreMenu::aboutToShow() {
  checkIn_->refresh();
  games_->refresh();
  select(app_.parameters().getString("score_type") == "game" ? gamePage : checkInPage);
}

void ScoreMenu::didShow() {
  if (app_.adBanner) app_.adBanner->reHide();
  app_.sounds.playAppBackground();
}

void ScoreMenu::openRules() {
  app_.sounds.play("buttonClick");
  const score_menu_texts::Rules rules = selected_ == gamePage
                                            ? score_menu_texts::gameRules()
                                            : score_menu_texts::checkInRules(app_.schedule());
  platform::SceneParameters& parameters = app_.parameters();
  parameters.set("back_sence", std::string("score_menu"));
  parameters.set("rules_title", rules.title);
  parameters.set("rules_text", rules.text);
  app_.gotoScene("rules_scene");
}

}  // namespace app
