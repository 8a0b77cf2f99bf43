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
  // Text fields register here so automation can type into them by id.
  using TextInput = std::function<bool(const std::string& id, const std::string& text)>;
  void setTextInput(TextInput input) { textInput_ = std::move(input); }
  bool type(const std::string& id, const std::string& text) const {
    return textInput_ && textInput_(id, text);
  }

  const std::map<std::string, Section>& sections() const { return sections_; }
  std::optional<Json> section(const std::string& name) const;
  std::optional<Json> value(const std::string& key) const;

 private:
  std::map<std::string, Section> sections_;
  ValueReader valueReader_;
  TextInput textInput_;
};

}  // namespace platform
