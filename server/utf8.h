// Checks of outside text before it is stored or echoed.
#pragma once

#include <string_view>

namespace server {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view text);

}  // namespace server
