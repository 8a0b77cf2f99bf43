/*
 * Loads and stores the entries' flags under one preference key; entries count from 1 and the array
 * from 0, and a number outside the range reads as unused and is never written.
 */
#include "app/lottery_table.h"

#include "app/preference.h"

namespace app {

namespace {

constexpr const char* key = "lottery_table";

}  // namespace

LotteryTable LotteryTable::read(Preference& store) {
  LotteryTable table;
  table.entries_ = store.getFlags<entries>(key);
  return table;
}

void LotteryTable::save(Preference& store) const {
  store.saveFlags(key, entries_);
}

bool LotteryTable::used(int entry) const {
  return inside(entry) && entries_[entry - 1];
}

void LotteryTable::set(int entry, bool used) {
  if (inside(entry)) entries_[entry - 1] = used;
}

}  // namespace app
