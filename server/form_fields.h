// Reading application/x-www-form-urlencoded bodies, as browsers and the app write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Splits on "&" and the first "=", turns "+" into a space and decodes %XX to bytes; a "%"
// not followed by two hex digits stays as it is.
FormFields decodeForm(std::string_view body);

// The value of the field `name` when the body holds it exactly once.
std::optional<std::string> singleField(const FormFields& fields, std::string_view name);

}  // namespace server
