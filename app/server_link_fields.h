// Reading the fields of one answer object. A field is there when it is present and not null;
// read as a text or a number, a field of another type reads as absent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/stored_value.h"
#include "platform/core/json.h"

namespace app::server_link {

// The answer when it is a JSON object; nothing for any other text.
std::optional<platform::Json> answerObject(std::string_view text);

class AnswerFields {
 public:
  explicit AnswerFields(const platform::Json& object) : object_(object) {}

  bool has(std::string_view key) const { return find(key) != nullptr; }
  std::optional<std::string> text(std::string_view key) const;
  std::optional<StoredValue> numberOrText(std::string_view key) const;
  // The field as the server sent it, of whatever type (nothing when nested too deep to keep).
  std::optional<StoredValue> value(std::string_view key) const;

 private:
  const platform::Json* find(std::string_view key) const;

  const platform::Json& object_;
};

}  // namespace app::server_link
