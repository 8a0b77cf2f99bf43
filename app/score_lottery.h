// The reward box's lottery entry form (score_lottery): the entry is for the check-in count
// `lottery_Num` (3, 7, 14 or 21) handed over by the reward box, and an accepted entry marks
// that chance as used in `lottery_table`.
#pragma once

#include "app/lottery_form.h"

namespace app {

class ScoreLottery : public LotteryForm {
 public:
  explicit ScoreLottery(App& app);

 protected:
  void aboutToShow() override;
  void sendEntry(const server_link::LotteryContact& contact, Sent sent) override;
  void markAccepted() override;
  void beforeReturn() override;

 private:
  int lotteryNum_ = 0;
};

}  // namespace app
