/*
 * Keeps both reward pages in place and shows one at a time. All switching goes through select(),
 * which keeps the tabs and the two pages in step; both pages are refreshed before each show, so
 * changing tabs needs no reload.
 */
#include "app/score_menu.h"

#include "app/module/mod_banner.h"
#include "app/module/mod_colors.h"
#include "app/scene_kit.h"
#include "app/score_menu_texts.h"
#include "platform/core/button.h"

namespace app {

namespace {

using score_pages::checkInPage;
using score_pages::gamePage;
constexpr double bannerHeight = titleBarHeight;

}  // namespace

void ScoreMenu::create() {
  view().insert(whiteBackground(app_));
  auto info = std::make_shared<platform::Button>(
      app_.engine.input(), platform::ButtonSpec{.id = "infos_button",
                                                .sheet = sheetFor("assets/infos_btn.png"),
                                                .x = 580,
                                                .y = bannerHeight / 2,
                                                .onRelease = [this] { openRules(); }});
  view().insert(mod_banner::createbanner(app_, "禮物盒", info));
  // The click sound belongs to the tap alone: create() and aboutToShow() call select() directly
  // and stay silent.
  tabs_.emplace(view(), app_, "打卡獎勵", "闖關獎勵", [this](Page page) {
    app_.sounds.play("buttonClick");
    select(page);
  });
  checkIn_ = view().insert(std::make_shared<ScoreCheckInPage>(app_, score_pages::pagesTop));
  games_ = view().insert(std::make_shared<ScoreGamePage>(app_, score_pages::pagesTop));
  // Needs the tabs and both pages, so it comes after all three are made.
  select(checkInPage);
}

void ScoreMenu::select(Page page) {
  tabs_->select(page);
  checkIn_->isVisible = page == checkInPage;
  games_->isVisible = page == gamePage;
}

void ScoreMenu::aboutToShow() {
  checkIn_->refresh();
  games_->refresh();
  // Any value but "game", a missing one included, opens the check-in page.
  select(app_.parameters().getString("score_type") == "game" ? gamePage : checkInPage);
}

void ScoreMenu::didShow() {
  if (app_.adBanner) app_.adBanner->reHide();
  app_.sounds.playAppBackground();
}

void ScoreMenu::openRules() {
  app_.sounds.play("buttonClick");
  // The rules are fetched at the tap, so they follow the selected tab and the current schedule.
  const score_menu_texts::Rules rules = tabs_->selected() == gamePage
                                            ? score_menu_texts::gameRules()
                                            : score_menu_texts::checkInRules(app_.schedule());
  openRulesPage(app_, "score_menu", rules.title, rules.text);
}

}  // namespace app
