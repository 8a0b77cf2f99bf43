// `lottery_table`: one boolean per lottery entry, 1 to 4 (the entries of 3, 7, 14 and 21
// check-ins), true once that entry was used.
#pragma once

#include "app/flag_table.h"

namespace app {

class LotteryTable : public FlagTable<LotteryTable, 4> {
 public:
  static constexpr const char* key = "lottery_table";
  static constexpr int entries = size;

  bool used(int entry) const { return isSet(entry); }
};

}  // namespace app
