#include "app/score_menu_lottery_button.h"

#include <string>

#include "app/app.h"
#include "app/scene_kit.h"

namespace app {

namespace {

using score_menu_rules::LotteryFrame;

constexpr const char* buttonSheet = "assets/lottery_btn.png";
constexpr const char* markSheet = "assets/numbers_of_lottery.png";
constexpr double buttonWidth = 560;
// From the button's left edge to the centres of the picture's round slots: the open entry's
// slot, and the four slots of the used entries.
constexpr double openSlot = 60;
constexpr std::array<double, score_menu_rules::lotteryEntries> usedSlots{170, 280, 390, 500};

}  // namespace

ScoreLotteryButton::ScoreLotteryButton(App& app, platform::Point centre) : app_(app) {
  x = centre.x;
  y = centre.y;
  button_ = insert(std::make_shared<platform::SpriteObject>(sheetFor(buttonSheet)));
  button_->id = "lottery_btn";
  button_->touch = [this](const platform::TouchEvent& event) { return onTouch(event); };
  for (int entry = 1; entry <= score_menu_rules::lotteryEntries; ++entry) {
    auto& mark = marks_[static_cast<std::size_t>(entry - 1)];
    mark = insert(std::make_shared<platform::SpriteObject>(sheetFor(markSheet)));
    mark->id = "lottery_mark" + std::to_string(entry);
    mark->frame = entry;
    mark->isVisible = false;
  }
}

void ScoreLotteryButton::show(const score_menu_rules::Lottery& lottery) {
  lottery_ = lottery;
  setFrame(lottery.frame);
  placeMarks();
}

void ScoreLotteryButton::setFrame(LotteryFrame frame) {
  lottery_.frame = frame;
  button_->frame = static_cast<int>(frame);
}

// The open entry's number sits in the slot at the button's left end; while no entry is open
// the used entries' numbers fill their slots. The locked and the finished button carry none.
void ScoreLotteryButton::placeMarks() {
  const double left = -buttonWidth / 2;
  for (int entry = 1; entry <= score_menu_rules::lotteryEntries; ++entry) {
    const auto index = static_cast<std::size_t>(entry - 1);
    auto& mark = marks_[index];
    if (lottery_.frame == LotteryFrame::entryOpen) {
      mark->isVisible = entry == lottery_.openEntry;
      mark->x = left + openSlot;
    } else {
      mark->isVisible = lottery_.frame == LotteryFrame::noneOpen && lottery_.used[index];
      mark->x = left + usedSlots[index];
    }
  }
}

// Any movement while pressed lets go of the press, so a child who slides off changes nothing.
bool ScoreLotteryButton::onTouch(const platform::TouchEvent& event) {
  const bool pressed = lottery_.frame == LotteryFrame::pressed;
  if (lottery_.frame != LotteryFrame::entryOpen && !pressed) return false;
  switch (event.phase) {
    case platform::TouchPhase::began:
      setFrame(LotteryFrame::pressed);
      app_.engine.input().setFocus(button_.get(), event.touchId);
      break;
    case platform::TouchPhase::moved:
      if (pressed) setFrame(LotteryFrame::entryOpen);
      break;
    case platform::TouchPhase::ended:
    case platform::TouchPhase::cancelled:
      app_.engine.input().setFocus(nullptr, event.touchId);
      if (!pressed) break;
      setFrame(LotteryFrame::entryOpen);
      if (event.phase == platform::TouchPhase::ended) {
        app_.sounds.play("buttonClick");
        // The form asks for personal data: an adult opens it. A cancelled gate leaves the
        // entry open for a later try from here.
        const double entry = static_cast<double>(lottery_.lotteryNum);
        App& app = app_;
        app_.parentalGate->ask("open score_lottery", [&app, entry] {
          app.parameters().set("lottery_Num", entry);
          app.gotoScene("score_lottery");
        });
      }
      break;
  }
  return true;
}

}  // namespace app
