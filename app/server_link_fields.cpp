/*
 * Parses an answer text and reads single fields out of the resulting JSON object. The typed
 * readers all go through find, so a missing field and a null one come out alike and callers only
 * have to test for an empty optional.
 */
#include "app/server_link_fields.h"

namespace app::server_link {

std::optional<platform::Json> answerObject(std::string_view text) {
  std::optional<platform::Json> answer = platform::parseJson(text);
  if (!answer || !answer->is_object()) return std::nullopt;
  return answer;
}

const platform::Json* AnswerFields::find(std::string_view key) const {
  // List items arrive here unchecked, so an entry such as 5 or "x" reads as an object without
  // fields.
  if (!object_.is_object()) return nullptr;
  auto found = object_.find(key);
  if (found == object_.end() || found->is_null()) return nullptr;
  // The pointer leads into the caller's JSON value, which object_ only refers to, so that value
  // must outlive this reader.
  return &*found;
}

std::optional<std::string> AnswerFields::text(std::string_view key) const {
  const platform::Json* field = find(key);
  if (field == nullptr || !field->is_string()) return std::nullopt;
  return field->get<std::string>();
}

std::optional<StoredValue> AnswerFields::numberOrText(std::string_view key) const {
  const platform::Json* field = find(key);
  if (field == nullptr || !(field->is_number() || field->is_string())) return std::nullopt;
  return fromJson(*field);
}

std::optional<StoredValue> AnswerFields::value(std::string_view key) const {
  const platform::Json* field = find(key);
  if (field == nullptr) return std::nullopt;
  return fromJson(*field);
}

}  // namespace app::server_link
