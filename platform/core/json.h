// The JSON reader offered to the app. Parsing never throws: outside text that is not JSON,
// is too large or nests too deeply gives no value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;

struct JsonLimits {
  std::size_t maxBytes = 4 * 1024 * 1024;
  std::size_t maxDepth = 32;
};

std::optional<Json> parseJson(std::string_view text, JsonLimits limits = {});

// The string at `key` of an object, or nothing when the field is absent or not a string.
std::optional<std::string> jsonString(const Json& object, std::string_view key);

// The value as JSON text (indented when `indent` >= 0). Never throws: bytes that are not
// UTF-8, as a damaged file or answer may hold, are written as U+FFFD.
std::string jsonText(const Json& value, int indent = -1);

}  // namespace platform
