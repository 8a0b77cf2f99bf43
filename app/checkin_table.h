// `checkIn_table`: one boolean per check-in day, 1 to 21, true once that day's gesture task
// was completed.
#pragma once

#include <array>

namespace app {

class Preference;

class CheckInTable {
 public:
  static constexpr int days = 21;

  // A fresh copy of the stored list. An entry that is missing or not a boolean counts as not
  // recorded, so a damaged file never stops a task.
  static CheckInTable read(Preference& store);
  // Saves the whole list as `checkIn_table`.
  void save(Preference& store) const;

  // Day 1..21; a day outside the period is never recorded.
  bool recorded(int day) const;
  void record(int day);
  // The operator's hand: the day done or not.
  void set(int day, bool done);

 private:
  static bool inside(int day) { return day >= 1 && day <= days; }
  std::array<bool, days> entries_{};
};

}  // namespace app
