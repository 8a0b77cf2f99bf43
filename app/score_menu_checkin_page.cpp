#include "app/score_menu_checkin_page.h"

#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/checkin_table.h"
#include "app/module/mod_score_sticker.h"

namespace app {

namespace {

using score_menu_rules::Sticker;

constexpr int pressedFrame = 4;
constexpr double stickerSize = 102;
constexpr double columnStep = 140;  // the rows of three sit half a step in
constexpr double largestRowStep = 130;
constexpr double lotteryHeight = 100;
constexpr double margin = 30;
constexpr std::array<int, 6> rowLengths{4, 3, 4, 3, 4, 3};

// The used entries of `lottery_table`; an entry that is missing or not a boolean is unused.
std::array<bool, score_menu_rules::lotteryEntries> usedEntries(Preference& store) {
  std::array<bool, score_menu_rules::lotteryEntries> used{};
  const std::optional<StoredValue> stored = store.getValue("lottery_table");
  if (!stored || !stored->isTable()) return used;
  for (std::size_t i = 0; i < used.size(); ++i) {
    const StoredValue* entry = stored->at(static_cast<double>(i + 1));
    used[i] = entry != nullptr && entry->isBool() && entry->boolean();
  }
  return used;
}

}  // namespace

ScoreCheckInPage::ScoreCheckInPage(App& app, double top) : app_(app) {
  buildStickers(top);
  const platform::Size content = app_.engine.content();
  lottery_ = insert(std::make_shared<ScoreLotteryButton>(
      app_, platform::Point{content.width / 2, content.height - margin - lotteryHeight / 2}));
}

// The rows share the height left above the lottery button, up to a comfortable step.
void ScoreCheckInPage::buildStickers(double top) {
  const platform::Size content = app_.engine.content();
  const double firstRow = top + margin / 2 + stickerSize / 2;
  const double lastRowLimit = content.height - 2 * margin - lotteryHeight - stickerSize / 2;
  const double rowStep = std::min(
      largestRowStep, (lastRowLimit - firstRow) / static_cast<double>(rowLengths.size() - 1));
  int day = 1;
  for (std::size_t row = 0; row < rowLengths.size(); ++row) {
    const int length = rowLengths[row];
    for (int column = 0; column < length; ++column) {
      StickerView& sticker = stickers_[static_cast<std::size_t>(day - 1)];
      sticker.day = day;
      const std::string n = std::to_string(day);
      sticker.sprite = insert(mod_score_sticker::init("assets/score_checkIn_sticker" + n + ".png",
                                                      stickerSize, stickerSize, 4));
      sticker.sprite->id = "checkIn_sticker" + n;
      sticker.sprite->x = content.width / 2 + (column - (length - 1) / 2.0) * columnStep;
      sticker.sprite->y = firstRow + static_cast<double>(row) * rowStep;
      sticker.sprite->touch = [this, &sticker](const platform::TouchEvent& event) {
        return onStickerTouch(sticker, event);
      };
      ++day;
    }
  }
}

void ScoreCheckInPage::refresh() {
  Preference& store = app_.preference;
  const bool testOverride = store.getBool("testMode").value_or(false) &&
                            store.getBool("test_checkIn_reward").value_or(false);
  const mod_schedule::Schedule schedule = app_.schedule();
  const mod_schedule::WallSeconds now = schedule.taipeiNow();
  const auto used = usedEntries(store);

  const score_menu_rules::Stickers states =
      testOverride ? score_menu_rules::allEarned()
                   : score_menu_rules::checkInStickers(CheckInTable::read(store),
                                                       schedule.checkInDaysElapsed(now));
  for (StickerView& sticker : stickers_) {
    sticker.state = states[static_cast<std::size_t>(sticker.day - 1)];
    sticker.pressed = false;
    sticker.sprite->frame = static_cast<int>(sticker.state);
  }
  lottery_->show(testOverride ? score_menu_rules::testLottery(used)
                              : score_menu_rules::lottery(score_menu_rules::earnedCount(states),
                                                          used, now >= schedule.lotteryEnd()));
}

// Moving does not cancel the press: stickers are not in a scrolling list.
bool ScoreCheckInPage::onStickerTouch(StickerView& sticker, const platform::TouchEvent& event) {
  if (sticker.state != Sticker::earned) return false;
  const int earnedFrame = static_cast<int>(Sticker::earned);
  switch (event.phase) {
    case platform::TouchPhase::began:
      sticker.pressed = true;
      sticker.sprite->frame = pressedFrame;
      app_.engine.input().setFocus(sticker.sprite.get(), event.touchId);
      break;
    case platform::TouchPhase::moved:
      sticker.sprite->frame = earnedFrame;
      break;
    case platform::TouchPhase::ended:
    case platform::TouchPhase::cancelled: {
      app_.engine.input().setFocus(nullptr, event.touchId);
      sticker.sprite->frame = earnedFrame;
      const bool onSticker = sticker.sprite->contentBox().contains({event.x, event.y});
      const bool open = sticker.pressed && onSticker && event.phase == platform::TouchPhase::ended;
      sticker.pressed = false;
      if (open) openReward(sticker.day);
      break;
    }
  }
  return true;
}

void ScoreCheckInPage::openReward(int day) {
  app_.sounds.play("buttonClick");
  app_.parameters().set("checkIn_index", static_cast<double>(day));
  app_.engine.analytics().logEvent("【禮物盒】【打卡獎勵】第" + std::to_string(day) + "位【點擊】");
  app_.gotoScene("score_checkIn_reward");
}

}  // namespace app
