// `checkIn_table`: one boolean per check-in day, 1 to 21, true once that day's gesture task
// was completed.
#pragma once

#include "app/flag_table.h"

namespace app {

class CheckInTable : public FlagTable<CheckInTable, 21> {
 public:
  static constexpr const char* key = "checkIn_table";
  static constexpr int days = size;

  bool recorded(int day) const { return isSet(day); }
  void record(int day) { set(day, true); }
};

}  // namespace app
