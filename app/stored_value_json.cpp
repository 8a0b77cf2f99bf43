// The JSON form of stored values, for the state dump and the flow files' assertions.
#include <cmath>
#include <cstdint>

#include "app/stored_value.h"
#include "app/stored_value_number.h"

namespace app {

namespace {

// Whole numbers this small are exact in a double and print as JSON integers ("1", not "1.0").
constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53

bool isList(const StoredTable& table) {
  double expected = 1;
  for (const auto& [key, value] : table) {
    const double* number = std::get_if<double>(&key);
    if (number == nullptr || *number != expected) return false;
    expected += 1;
  }
  return true;
}

platform::Json numberJson(double number) {
  if (std::trunc(number) == number && std::fabs(number) <= kLargestExactWhole) {
    return static_cast<std::int64_t>(number);
  }
  return number;  // NaN and infinities are written as null by the JSON writer
}

platform::Json tableJson(const StoredTable& table) {
  platform::Json json = isList(table) ? platform::Json::array() : platform::Json::object();
  for (const auto& [key, value] : table) {
    if (json.is_array()) {
      json.push_back(toJson(value));
    } else {
      json[tableKeyText(key)] = toJson(value);
    }
  }
  return json;
}

std::optional<StoredValue> fromJsonAt(const platform::Json& json, std::size_t depth);

std::optional<StoredValue> tableFromJson(const platform::Json& json, std::size_t depth) {
  if (depth >= platform::JsonLimits{}.maxDepth) return std::nullopt;
  StoredTable table;
  double index = 1;
  for (const auto& [key, item] : json.items()) {
    std::optional<StoredValue> value = fromJsonAt(item, depth + 1);
    if (!value) return std::nullopt;
    TableKey tableKey = json.is_array() ? TableKey(index++) : TableKey(key);
    table.emplace(std::move(tableKey), std::move(*value));
  }
  // Built in place: moving a temporary in trips a false uninitialized warning of GCC 12.
  return std::optional<StoredValue>(std::in_place, std::move(table));
}

std::optional<StoredValue> fromJsonAt(const platform::Json& json, std::size_t depth) {
  switch (json.type()) {
    case platform::Json::value_t::boolean:
      return StoredValue(json.get<bool>());
    case platform::Json::value_t::number_integer:
    case platform::Json::value_t::number_unsigned:
    case platform::Json::value_t::number_float:
      return StoredValue(json.get<double>());
    case platform::Json::value_t::string:
      return StoredValue(json.get<std::string>());
    case platform::Json::value_t::array:
    case platform::Json::value_t::object:
      return tableFromJson(json, depth);
    default:
      return std::nullopt;
  }
}

}  // namespace

platform::Json toJson(const StoredValue& value) {
  if (value.isNumber()) return numberJson(value.number());
  if (value.isString()) return value.string();
  if (value.isBool()) return value.boolean();
  return tableJson(value.table());
}

std::optional<StoredValue> fromJson(const platform::Json& json) {
  return fromJsonAt(json, 0);
}

}  // namespace app
