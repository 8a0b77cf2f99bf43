/*
 * Turns stored results and a point in time into plain values, without touching the store or the
 * screen. gameRows() first finds the airing stage and then judges the games of each airing up to
 * it. checkInStickers() judges the days one by one, earnedCount() counts its result, and lottery()
 * turns such a count into the button's state.
 */
#include "app/score_menu_rules.h"

#include <algorithm>

#include "app/checkin_table.h"
#include "app/game_table.h"

namespace app::score_menu_rules {

namespace {

// Must stay in ascending order: lottery() takes the front as the lowest count that unlocks the
// button.
constexpr std::array<int, lotteryEntries> thresholds{3, 7, 14, 21};

// The airing stage: how many rows show and which row's airing is on air now (0 when none),
// taken from the last airing back so that an instant on a boundary belongs to the later stage.
struct Stage {
  int rowsShown = 1;
  int onAir = 0;
};

Stage stageAt(const mod_schedule::Schedule& schedule, mod_schedule::WallSeconds now) {
  for (int airing = mod_schedule::airingCount; airing >= 1; --airing) {
    // The end is tested before the start, because an ended airing has also started and would
    // otherwise count as on air.
    if (now >= schedule.airingEnd(airing)) return {airing, 0};
    if (now >= schedule.airingStart(airing)) return {airing, airing};
  }
  // Before the premiere its games are all still to come.
  return {1, 1};
}

GameRow rowOf(const GameTable& table, int airing, bool onAir) {
  // The camera is assumed earned until one game that is not passed clears it.
  GameRow row{.shown = true, .camera = true};
  for (int game = 1; game <= mod_schedule::gameCount; ++game) {
    GameSticker& sticker = row.stickers[static_cast<std::size_t>(game - 1)];
    switch (table.at(airing, game)) {
      case GameResult::passed:
        sticker = GameSticker::passed;
        break;
      case GameResult::notPassed:
        sticker = GameSticker::missed;
        row.camera = false;
        break;
      case GameResult::notPlayed:
        sticker = onAir ? GameSticker::notYet : GameSticker::missed;
        row.camera = false;
        break;
    }
  }
  return row;
}

}  // namespace

Stickers checkInStickers(const CheckInTable& done, std::int64_t daysElapsed) {
  Stickers stickers{};
  for (int day = 1; day <= stickerDays; ++day) {
    const bool isDone = done.recorded(day);
    Sticker& sticker = stickers[static_cast<std::size_t>(day - 1)];
    // The calendar comes before the record. With daysElapsed 5, day 6 is notYet even if recorded,
    // day 5 is earned or notYet, and an undone day 4 is missed.
    if (day > daysElapsed) {
      sticker = Sticker::notYet;
    } else if (isDone) {
      sticker = Sticker::earned;
    } else {
      sticker = day == daysElapsed ? Sticker::notYet : Sticker::missed;
    }
  }
  return stickers;
}

Stickers allEarned() {
  Stickers stickers{};
  stickers.fill(Sticker::earned);
  return stickers;
}

int earnedCount(const Stickers& stickers) {
  return static_cast<int>(std::count(stickers.begin(), stickers.end(), Sticker::earned));
}

GameRows gameRows(const GameTable& table, const mod_schedule::Schedule& schedule,
                  mod_schedule::WallSeconds now) {
  const Stage stage = stageAt(schedule, now);
  GameRows rows{};
  // Later rows keep shown = false. When nothing is on air, onAir is 0 and matches no row, as
  // airings count from 1.
  for (int airing = 1; airing <= stage.rowsShown; ++airing) {
    rows[static_cast<std::size_t>(airing - 1)] = rowOf(table, airing, airing == stage.onAir);
  }
  return rows;
}

GameRows allCameras() {
  GameRows rows{};
  for (GameRow& row : rows) row = GameRow{.shown = true, .camera = true};
  return rows;
}

int lotteryThreshold(int entry) {
  return thresholds[static_cast<std::size_t>(entry - 1)];
}

Lottery lottery(int earned, const std::array<bool, lotteryEntries>& used, bool over) {
  Lottery result{.used = used};
  if (over) {
    result.frame = LotteryFrame::over;
    return result;
  }
  if (earned < thresholds.front()) return result;
  const auto firstFree = std::find(used.begin(), used.end(), false);
  result.frame = LotteryFrame::noneOpen;
  if (firstFree == used.end()) return result;
  const int entry = static_cast<int>(firstFree - used.begin()) + 1;
  // Only the first unused entry is considered. With 8 earned and entry 1 used, entry 2 opens with
  // lotteryNum 7; with entries 1 and 2 used, entry 3 needs 14, so noneOpen stands.
  if (earned >= lotteryThreshold(entry)) {
    result.frame = LotteryFrame::entryOpen;
    result.openEntry = entry;
    result.lotteryNum = lotteryThreshold(entry);
  }
  return result;
}

Lottery testLottery(const std::array<bool, lotteryEntries>& used) {
  return {.frame = LotteryFrame::entryOpen,
          .openEntry = lotteryEntries,
          .lotteryNum = lotteryThreshold(lotteryEntries),
          .used = used};
}

}  // namespace app::score_menu_rules
