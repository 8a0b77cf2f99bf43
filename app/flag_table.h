// A stored list of booleans numbered 1 to Size, kept under the store key `Self::key`: the
// shared part of `checkIn_table` and `lottery_table`, each of which adds only its own names.
#pragma once

#include <array>
#include <cstddef>

#include "app/preference.h"

namespace app {

template <typename Self, std::size_t Size>
class FlagTable {
 public:
  static constexpr int size = static_cast<int>(Size);

  // A fresh copy of the stored list. An entry that is missing or not a boolean reads as false,
  // so a damaged file never stops a screen.
  static Self read(Preference& store) {
    Self table;
    table.flags_ = store.getFlags<Size>(Self::key);
    return table;
  }
  // Saves the whole list, all Size entries.
  void save(Preference& store) const { store.saveFlags(Self::key, flags_); }

  static bool inside(int number) { return number >= 1 && number <= size; }
  // A number outside the list is never set, and setting it changes nothing.
  void set(int number, bool on) {
    if (inside(number)) flags_[static_cast<std::size_t>(number - 1)] = on;
  }

 protected:
  bool isSet(int number) const {
    return inside(number) && flags_[static_cast<std::size_t>(number - 1)];
  }

 private:
  std::array<bool, Size> flags_{};
};

}  // namespace app
