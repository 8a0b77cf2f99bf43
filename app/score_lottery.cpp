#include "app/score_lottery.h"

#include <array>

#include "app/scene_number.h"

namespace app {

namespace {

// The check-in counts that earn a lottery chance, in the order of `lottery_table`'s entries.
constexpr std::array<int, 4> chanceCounts = {3, 7, 14, 21};

}  // namespace

ScoreLottery::ScoreLottery(App& app)
    : LotteryForm(app, {.title = "參加抽獎",
                        .introText = nullptr,
                        .giveUpButton = false,
                        .activityIndicator = false}) {}

void ScoreLottery::aboutToShow() {
  // Wide enough for any count sent as it stands; an unknown count marks nothing.
  lotteryNum_ = wholeParameter(app_.parameters(), "lottery_Num",
                               {.low = -999'999, .high = 999'999, .fallback = 0});
  LotteryForm::aboutToShow();
}

void ScoreLottery::sendEntry(const server_link::LotteryContact& contact, Sent sent) {
  link_.sendRewardLottery(lotteryNum_, contact, scope().token(), std::move(sent));
}

void ScoreLottery::markAccepted() {
  for (std::size_t k = 0; k < chanceCounts.size(); ++k) {
    // A count outside the list marks nothing.
    if (chanceCounts[k] != lotteryNum_) continue;
    std::optional<StoredValue> table = app_.preference.getValue("lottery_table");
    // Starts from the stored table to keep chances already used; a missing or wrong value gives an
    // empty one.
    StoredValue copy = table && table->isTable() ? *table : StoredValue(StoredTable{});
    // Keys count from 1: count 14 is at k = 2 and marks entry 3.
    copy.table()[TableKey(static_cast<double>(k + 1))] = StoredValue(true);
    app_.preference.save("lottery_table", copy);
  }
}

void ScoreLottery::beforeReturn() {
  app_.parameters().set("score_type", std::string("checkIn"));
}

}  // namespace app
