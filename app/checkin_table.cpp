/*
 * Loads and saves a row of per-day flags under one preference key. Days count from 1 and entries
 * from 0, so day 21 is entries_[20]; a day that inside refuses reads as false and is ignored when
 * set.
 */
#include "app/checkin_table.h"

#include "app/preference.h"

namespace app {

namespace {

constexpr const char* key = "checkIn_table";

}  // namespace

CheckInTable CheckInTable::read(Preference& store) {
  CheckInTable table;
  table.entries_ = store.getFlags<days>(key);
  return table;
}

void CheckInTable::save(Preference& store) const {
  store.saveFlags(key, entries_);
}

bool CheckInTable::recorded(int day) const {
  return inside(day) && entries_[day - 1];
}

void CheckInTable::record(int day) {
  set(day, true);
}

void CheckInTable::set(int day, bool done) {
  if (inside(day)) entries_[day - 1] = done;
}

}  // namespace app
