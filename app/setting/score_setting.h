// The score editor `setting.score_setting`: sets by hand which check-in days are done, which
// lottery entries are used and each game's result in each airing, on two pages that mirror the
// reward box's. Every change is saved at once.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "app/app_scene.h"
#include "app/checkin_table.h"
#include "app/game_table.h"
#include "app/lottery_table.h"
#include "app/score_pages.h"

namespace app::setting {

class ScoreSetting : public AppScene {
 public:
  using AppScene::AppScene;
  void create() override;

 protected:
  void aboutToShow() override;

 private:
  void buildCheckInPage();
  void buildLotteryMarks(double centreY);
  void buildGamePage();
  void showPage(score_pages::Page page);
  void onCheckInSticker(int day);
  void onMark(int entry);
  void onGameSticker(int airing, int game);

  std::optional<score_pages::Tabs> tabs_;
  std::shared_ptr<platform::Group> checkInPage_;
  std::shared_ptr<platform::Group> gamePage_;
  score_pages::CheckInStickers checkInStickers_;
  std::array<std::shared_ptr<platform::SpriteObject>, LotteryTable::entries> marks_;
  std::array<score_pages::GameStickers, GameTable::airings> gameStickers_;
};

}  // namespace app::setting
