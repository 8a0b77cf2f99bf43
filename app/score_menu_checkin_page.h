// The reward box's check-in page: the 21 day stickers in rows of 4, 3, 4, 3, 4 and 3, the rows
// of three between the columns of the rows of four, and the lottery button under them. An
// earned sticker opens its day's reward picture.
#pragma once

#include <array>
#include <memory>

#include "app/score_menu_lottery_button.h"
#include "app/score_menu_rules.h"
#include "platform/core/display.h"
#include "platform/core/input.h"

namespace app {

class App;

class ScoreCheckInPage : public platform::Group {
 public:
  // Laid out between `top` and the bottom of the content area.
  ScoreCheckInPage(App& app, double top);

  // Reads the store and the Taipei clock and shows every sticker and the lottery button.
  void refresh();

 private:
  struct StickerView {
    int day = 0;
    std::shared_ptr<platform::SpriteObject> sprite;
    score_menu_rules::Sticker state = score_menu_rules::Sticker::notYet;
    bool pressed = false;
  };

  void buildStickers(double top);
  bool onStickerTouch(StickerView& sticker, const platform::TouchEvent& event);
  void openReward(int day);

  App& app_;
  std::array<StickerView, score_menu_rules::stickerDays> stickers_;
  std::shared_ptr<ScoreLotteryButton> lottery_;
};

}  // namespace app
