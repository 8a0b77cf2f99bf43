// What the app lets testers and automation read: named sections of its state for the state
// dump, and its stored values by key (read as the app reads them).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/json.h"

namespace platform {

class Automation {
 public:
  using Section = std::function<Json()>;
  using ValueReader = std::function<std::optional<Json>(const std::string& key)>;

  void addSection(const std::string& name, Section section) {
    sections_[name] = std::move(section);
  }
  void setValueReader(ValueReader reader) { valueReader_ = std::move(reader); }
  // Stores a value as the app would; false when the app refuses it (flows set results up).
  using ValueWriter = std::function<bool(const std::string& key, const Json& value)>;
  void setValueWriter(ValueWriter writer) { valueWriter_ = std::move(writer); }
  bool setValue(const std::string& key, const Json& value) const {
    return valueWriter_ && valueWriter_(key, value);
  }

  const std::map<std::string, Section>& sections() const { return sections_; }
  std::optional<Json> section(const std::string& name) const;
  std::optional<Json> value(const std::string& key) const;

 private:
  std::map<std::string, Section> sections_;
  ValueReader valueReader_;
  ValueWriter valueWriter_;
};

}  // namespace platform
