// The reward box (score_menu), titled "禮物盒": the check-in stickers and the photo-frame
// rewards of the games, on two pages behind two tabs, with an info button that opens the rules
// of the visible page. Every show reads the store and the clock afresh and opens the page that
// `score_type` names.
#pragma once

#include <array>
#include <memory>

#include "app/app_scene.h"
#include "app/score_menu_checkin_page.h"
#include "app/score_menu_game_page.h"
#include "platform/core/display.h"
#include "platform/core/input.h"

namespace app {

class ScoreMenu : public AppScene {
 public:
  using AppScene::AppScene;

  void create() override;
  void didShow() override;

 protected:
  void aboutToShow() override;

 private:
  enum Page { checkInPage, gamePage };
  struct Tab {
    std::shared_ptr<platform::SpriteObject> image;
    std::shared_ptr<platform::TextObject> label;
  };

  void buildTab(Page page, const char* id, const char* title);
  bool onTabTouch(Page page, const platform::TouchEvent& event);
  void select(Page page);
  void openRules();

  std::array<Tab, 2> tabs_;
  std::shared_ptr<ScoreCheckInPage> checkIn_;
  std::shared_ptr<ScoreGamePage> games_;
  Page selected_ = checkInPage;
};

}  // namespace app
