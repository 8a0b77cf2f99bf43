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

  const std::map<std::string, Section>& sections() const { return sections_; }
  std::optional<Json> section(const std::string& name) const;
  std::optional<Json> value(const std::string& key) const;

 private:
  std::map<std::string, Section> sections_;
  ValueReader valueReader_;
};

}  // namespace platform
