// The quiz's lottery entry form (checkIn_lottery), reached by the right answer: the entry is
// for the quiz event, and sending it or giving the chance up ends the event for this user.
#pragma once

#include "app/lottery_form.h"

namespace app {

class CheckInLottery : public LotteryForm {
 public:
  explicit CheckInLottery(App& app);

 protected:
  void sendEntry(const server_link::LotteryContact& contact, Sent sent) override;
  // Sending the entry and giving the chance up both end the quiz event for this user.
  void markAccepted() override;
  void markGivenUp() override { markAccepted(); }
};

}  // namespace app
