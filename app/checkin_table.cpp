#include "app/checkin_table.h"

#include <vector>

#include "app/preference.h"

namespace app {

namespace {

constexpr const char* key = "checkIn_table";

}  // namespace

CheckInTable CheckInTable::read(Preference& store) {
  CheckInTable table;
  const std::optional<StoredValue> stored = store.getValue(key);
  if (!stored || !stored->isTable()) return table;
  for (int day = 1; day <= days; ++day) {
    const StoredValue* entry = stored->at(day);
    table.entries_[day - 1] = entry != nullptr && entry->isBool() && entry->boolean();
  }
  return table;
}

void CheckInTable::save(Preference& store) const {
  std::vector<StoredValue> entries(entries_.begin(), entries_.end());
  store.save(key, StoredValue::list(std::move(entries)));
}

bool CheckInTable::recorded(int day) const {
  return inside(day) && entries_[day - 1];
}

void CheckInTable::record(int day) {
  if (inside(day)) entries_[day - 1] = true;
}

}  // namespace app
