// The reward box (score_menu), titled "禮物盒": the check-in stickers and the photo-frame
// rewards of the games, on two pages behind two tabs, with an info button that opens the rules
// of the visible page. Every show reads the store and the clock afresh and opens the page that
// `score_type` names.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "app/app_scene.h"
#include "app/score_menu_checkin_page.h"
#include "app/score_menu_game_page.h"
#include "app/score_pages.h"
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
  using Page = score_pages::Page;

  void select(Page page);
  void openRules();

  std::optional<score_pages::Tabs> tabs_;
  std::shared_ptr<ScoreCheckInPage> checkIn_;
  std::shared_ptr<ScoreGamePage> games_;
};

}  // namespace app
