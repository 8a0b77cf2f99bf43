/*
 * Reads JSON text within size and depth limits, looks up string fields and writes values back as
 * text; input it cannot use gives an empty optional.
 */
#include "platform/core/json.h"

namespace platform {

std::optional<Json> parseJson(std::string_view text, JsonLimits limits) {
  if (text.size() > limits.maxBytes) return std::nullopt;
  bool tooDeep = false;
  // The flag is needed besides the return value: a callback that returns false only drops the
  // value at hand, so a document with its deep part cut out could otherwise pass as whole.
  auto guard = [&](int depth, Json::parse_event_t, Json&) {
    if (static_cast<std::size_t>(depth) > limits.maxDepth) tooDeep = true;
    return !tooDeep;
  };
  Json parsed = Json::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/false);
  if (tooDeep || parsed.is_discarded()) return std::nullopt;
  return parsed;
}

std::optional<std::string> jsonString(const Json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::string jsonText(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
