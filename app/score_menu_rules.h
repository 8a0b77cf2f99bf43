// What the reward box shows, worked out from the stored results and the Taipei clock: the state
// of each check-in sticker, which game rows show and whether they offer their camera, and the
// lottery button's frame with the entry it opens. Pure functions; the scene shows the outcome.
#pragma once

#include <array>
#include <cstdint>

#include "app/module/mod_schedule.h"

namespace app {
class CheckInTable;
class GameTable;
}  // namespace app

namespace app::score_menu_rules {

constexpr int stickerDays = mod_schedule::checkInDayCount;
constexpr int lotteryEntries = 4;

// The values are the frames of the sticker strips.
enum class Sticker { notYet = 1, earned = 2, missed = 3 };
enum class GameSticker { notYet = 1, passed = 2, missed = 3 };  // 3 is also a failure

using Stickers = std::array<Sticker, stickerDays>;

// Sticker n of day n: earned when its day has come and its task was done; not yet on the
// current day or a day still to come; missed once its day has passed undone. `daysElapsed` is
// the schedule's `checkInDaysElapsed`.
Stickers checkInStickers(const CheckInTable& done, std::int64_t daysElapsed);
Stickers allEarned();
int earnedCount(const Stickers& stickers);

struct GameRow {
  bool shown = false;
  bool camera = false;  // all four games passed: the photo-frame group is earned
  std::array<GameSticker, mod_schedule::gameCount> stickers{
      GameSticker::notYet, GameSticker::notYet, GameSticker::notYet, GameSticker::notYet};
};
using GameRows = std::array<GameRow, mod_schedule::airingCount>;

// The rows of the airings that have started (the premiere's always), by the airing stage at
// `now`.
GameRows gameRows(const GameTable& table, const mod_schedule::Schedule& schedule,
                  mod_schedule::WallSeconds now);
GameRows allCameras();

// The values are the frames of the lottery button's sheet.
enum class LotteryFrame { locked = 1, entryOpen = 2, noneOpen = 3, pressed = 4, over = 5 };

struct Lottery {
  LotteryFrame frame = LotteryFrame::locked;
  int openEntry = 0;   // 1..4 when an entry is open, else 0
  int lotteryNum = 0;  // the open entry's check-in count, else 0
  std::array<bool, lotteryEntries> used{};
};

// The check-in count that entry 1..4 is for: 3, 7, 14 or 21.
int lotteryThreshold(int entry);
// The lottery button for `earned` stickers, the used entries of `lottery_table` and whether
// the lottery is over.
Lottery lottery(int earned, const std::array<bool, lotteryEntries>& used, bool over);
// Under the stickers' test override: the last entry open.
Lottery testLottery(const std::array<bool, lotteryEntries>& used);

}  // namespace app::score_menu_rules
