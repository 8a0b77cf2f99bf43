// Typed reading of the fields of one answer object. A field is there when it is present and
// not null; a field that is there with another type than asked for reads as absent and is
// remembered, for the endpoints that treat such an answer as a failed one.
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
  std::optional<std::string> text(std::string_view key);
  std::optional<StoredValue> numberOrText(std::string_view key);
  // A field was there with another type than asked for.
  bool wrongType() const { return wrongType_; }

 private:
  const platform::Json* find(std::string_view key) const;

  const platform::Json& object_;
  bool wrongType_ = false;
};

}  // namespace app::server_link
