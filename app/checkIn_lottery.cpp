/*
 * Supplies the texts of a lottery entry form and its two event-specific steps: sending the entry
 * under the stored event name, and clearing the flag that keeps the event enabled.
 */
#include "app/checkIn_lottery.h"

namespace app {

CheckInLottery::CheckInLottery(App& app)
    : LotteryForm(app, {.title = "答對了!",
                        .introText = "恭喜獲得抽獎資格！請填寫抽獎資料，就有機會得到大獎！",
                        .giveUpButton = true,
                        .activityIndicator = true}) {}

void CheckInLottery::sendEntry(const server_link::LotteryContact& contact, Sent sent) {
  link_.sendQuizLottery(app_.preference.getText("checkIn_name"), contact, scope().token(),
                        std::move(sent));
}

void CheckInLottery::markAccepted() {
  app_.preference.save("checkIn_activity_enable", StoredValue(false));
}

}  // namespace app
