// `lottery_table`: one boolean per lottery entry, 1 to 4 (the entries of 3, 7, 14 and 21
// check-ins), true once that entry was used.
#pragma once

#include <array>

namespace app {

class Preference;

class LotteryTable {
 public:
  static constexpr int entries = 4;

  // A fresh copy of the stored list; an entry that is missing or not a boolean is unused.
  static LotteryTable read(Preference& store);
  // Saves the whole list as `lottery_table`.
  void save(Preference& store) const;

  // Entry 1..4; an entry outside the list is never used.
  bool used(int entry) const;
  void set(int entry, bool used);

 private:
  static bool inside(int entry) { return entry >= 1 && entry <= entries; }
  std::array<bool, entries> entries_{};
};

}  // namespace app
