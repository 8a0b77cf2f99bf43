// A value of the preference store: a number, a string, a boolean or a table whose keys are
// numbers or strings and whose values are again stored values, nested to any depth. The app's
// tables are lists with the keys 1..n.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/json.h"

namespace app {

struct StoredValue;
using TableKey = std::variant<double, std::string>;  // a table key is a number or a string
using StoredTable = std::map<TableKey, StoredValue>;

struct StoredValue {
  std::variant<double, std::string, bool, StoredTable> data;

  StoredValue() = default;  // the number 0
  StoredValue(double number) : data(number) {}
  StoredValue(int number) : data(static_cast<double>(number)) {}
  StoredValue(const char* text) : data(std::string(text != nullptr ? text : "")) {}
  StoredValue(std::string text) : data(std::move(text)) {}
  StoredValue(bool flag) : data(flag) {}
  StoredValue(StoredTable table) : data(std::move(table)) {}

  bool isNumber() const { return std::holds_alternative<double>(data); }
  bool isString() const { return std::holds_alternative<std::string>(data); }
  bool isBool() const { return std::holds_alternative<bool>(data); }
  bool isTable() const { return std::holds_alternative<StoredTable>(data); }

  // Each accessor answers its kind's empty value (0, "", false, an empty table) when the value
  // is of another kind, so outside data of the wrong kind never stops the app.
  double number() const;
  const std::string& string() const;
  bool boolean() const;
  const StoredTable& table() const;
  // A value of another kind becomes an empty table first.
  StoredTable& table();

  static StoredValue list(std::vector<StoredValue> items);  // keys 1..n
  const StoredValue* at(double index) const;  // table entry by numeric key, or nullptr

  friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

// JSON form used by the state dump and by flow assertions: a table whose keys are exactly
// 1..n is a JSON array, any other table an object (numeric keys written with %.14g).
platform::Json toJson(const StoredValue& value);
// Arrays become lists 1..n and objects string-keyed tables; null and nesting deeper than the
// JSON reader allows give no value.
std::optional<StoredValue> fromJson(const platform::Json& json);

}  // namespace app
