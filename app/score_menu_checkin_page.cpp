/*
 * Shows the check-in stickers and the lottery button and opens the reward of a touched sticker.
 * The constructor fixes the layout; refresh() then works out the states from the stored tables and
 * the schedule's clock, and has to run before each show for them to be current. The touch handler
 * relies on those states and passes the day on through the scene parameters.
 */
#include "app/score_menu_checkin_page.h"

#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/checkin_table.h"
#include "app/lottery_table.h"
#include "app/score_pages.h"

namespace app {

namespace {

using score_menu_rules::Sticker;

// The sticker sheet's frame for a held sticker; the other frames used here are numbered by the
// Sticker values.
constexpr int pressedFrame = 4;
constexpr double lotteryHeight = 100;
constexpr double margin = 30;

}  // namespace

ScoreCheckInPage::ScoreCheckInPage(App& app, double top) : app_(app) {
  buildStickers(top);
  const platform::Size content = app_.engine.content();
  // The button sits one margin above the bottom: content 1136 high puts its centre at 1136 - 30 -
  // 50 = 1056.
  lottery_ = insert(std::make_shared<ScoreLotteryButton>(
      app_, platform::Point{content.width / 2, content.height - margin - lotteryHeight / 2}));
}

// The rows share the height left above the lottery button.
void ScoreCheckInPage::buildStickers(double top) {
  const platform::Size content = app_.engine.content();
  // The bottom limit leaves the button and a margin on both sides of it: 1136 - 60 - 100 = 976,
  // while the button starts at 1006.
  const score_pages::CheckInStickers sprites = score_pages::addCheckInStickers(
      *this, content.width, top, content.height - 2 * margin - lotteryHeight);
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    // The touch handler keeps this reference, so the elements of `stickers_` must stay where they
    // are while the sprites live.
    StickerView& sticker = stickers_[i];
    sticker.day = static_cast<int>(i + 1);
    sticker.sprite = sprites[i];
    sticker.sprite->touch = [this, &sticker](const platform::TouchEvent& event) {
      return onStickerTouch(sticker, event);
    };
  }
}

void ScoreCheckInPage::refresh() {
  Preference& store = app_.preference;
  // Both settings must be on; a missing one counts as off.
  const bool testOverride = store.getBool("testMode").value_or(false) &&
                            store.getBool("test_checkIn_reward").value_or(false);
  const mod_schedule::Schedule schedule = app_.schedule();
  const mod_schedule::WallSeconds now = schedule.taipeiNow();
  const LotteryTable lottery = LotteryTable::read(store);
  std::array<bool, score_menu_rules::lotteryEntries> used{};
  for (int entry = 1; entry <= LotteryTable::entries; ++entry)
    used[entry - 1] = lottery.used(entry);

  const score_menu_rules::Stickers states =
      testOverride ? score_menu_rules::allEarned()
                   : score_menu_rules::checkInStickers(CheckInTable::read(store),
                                                       schedule.checkInDaysElapsed(now));
  for (StickerView& sticker : stickers_) {
    sticker.state = states[static_cast<std::size_t>(sticker.day - 1)];
    // Forgets a press left over from before, so that its release can't open a reward.
    sticker.pressed = false;
    // The enum values double as frame numbers; reordering them would change the pictures.
    sticker.sprite->frame = static_cast<int>(sticker.state);
  }
  // The test lottery ignores the end time but still respects entries already used.
  lottery_->show(testOverride ? score_menu_rules::testLottery(used)
                              : score_menu_rules::lottery(score_menu_rules::earnedCount(states),
                                                          used, now >= schedule.lotteryEnd()));
}

// Moving does not cancel the press: stickers are not in a scrolling list.
bool ScoreCheckInPage::onStickerTouch(StickerView& sticker, const platform::TouchEvent& event) {
  // Only earned stickers react; for the others the touch is reported as not handled.
  if (sticker.state != Sticker::earned) return false;
  const int earnedFrame = static_cast<int>(Sticker::earned);
  switch (event.phase) {
    case platform::TouchPhase::began:
      sticker.pressed = true;
      sticker.sprite->frame = pressedFrame;
      // Ties this touch to the sticker, so that its end is handled here even when the finger has
      // slid off.
      app_.engine.input().setFocus(sticker.sprite.get(), event.touchId);
      break;
    case platform::TouchPhase::moved:
      // Only the look goes back to normal. `pressed` stays set, so a finger that slides away and
      // returns can still open the reward.
      sticker.sprite->frame = earnedFrame;
      break;
    case platform::TouchPhase::ended:
    case platform::TouchPhase::cancelled: {
      app_.engine.input().setFocus(nullptr, event.touchId);
      sticker.sprite->frame = earnedFrame;
      const bool onSticker = sticker.sprite->contentBox().contains({event.x, event.y});
      // Opening takes a press that began here and a release inside the sticker's box; a cancelled
      // touch never opens it.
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
  // Stored as a double because the reward scene reads it with getNumber, and set before the scene
  // change so that it is there in time.
  app_.parameters().set("checkIn_index", static_cast<double>(day));
  app_.engine.analytics().logEvent("【禮物盒】【打卡獎勵】第" + std::to_string(day) + "位【點擊】");
  app_.gotoScene("score_checkIn_reward");
}

}  // namespace app
