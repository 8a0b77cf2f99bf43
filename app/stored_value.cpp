/*
 * Gives typed access to a stored value without throwing on a mismatch: the const getters return 0,
 * empty text, false or an empty table when another kind is held.
 */
#include "app/stored_value.h"

namespace app {

double StoredValue::number() const {
  const double* number = std::get_if<double>(&data);
  return number != nullptr ? *number : 0;
}

const std::string& StoredValue::string() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  const std::string* text = std::get_if<std::string>(&data);
  return text != nullptr ? *text : empty;
}

bool StoredValue::boolean() const {
  const bool* flag = std::get_if<bool>(&data);
  return flag != nullptr && *flag;
}

const StoredTable& StoredValue::table() const {
  static const StoredTable empty;
  const StoredTable* entries = std::get_if<StoredTable>(&data);
  return entries != nullptr ? *entries : empty;
}

StoredTable& StoredValue::table() {
  // Unlike the const form, this replaces any other kind of value with an empty table.
  if (!isTable()) data = StoredTable();
  return std::get<StoredTable>(data);
}

StoredValue StoredValue::list(std::vector<StoredValue> items) {
  StoredTable entries;
  // Keys start at 1, so `at(1)` finds the first item and `at(0)` gives null.
  double index = 1;
  for (StoredValue& item : items) entries.emplace(index++, std::move(item));
  return StoredValue(std::move(entries));
}

const StoredValue* StoredValue::at(double index) const {
  const StoredTable& entries = table();
  auto found = entries.find(TableKey(index));
  return found != entries.end() ? &found->second : nullptr;
}

}  // namespace app
