// The reward box's lottery button with its entry marks: locked below three check-ins, open
// while a lottery entry is earned and unused, showing the used entries otherwise, and over
// once rebroadcast 2's date has ended. Only the open button responds: it opens the lottery
// form with the entry's check-in count.
#pragma once

#include <array>
#include <memory>

#include "app/score_menu_rules.h"
#include "platform/core/display.h"
#include "platform/core/input.h"

namespace app {

class App;

class ScoreLotteryButton : public platform::Group {
 public:
  // Centred at `centre` of the parent.
  ScoreLotteryButton(App& app, platform::Point centre);

  void show(const score_menu_rules::Lottery& lottery);

 private:
  bool onTouch(const platform::TouchEvent& event);
  void placeMarks();
  void setFrame(score_menu_rules::LotteryFrame frame);

  App& app_;
  score_menu_rules::Lottery lottery_;
  std::shared_ptr<platform::SpriteObject> button_;
  std::array<std::shared_ptr<platform::SpriteObject>, score_menu_rules::lotteryEntries> marks_;
};

}  // namespace app
