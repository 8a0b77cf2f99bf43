// Text placed into HTML pages the server writes.
#pragma once

#include <string>
#include <string_view>

namespace server {

// Escapes &, <, >, " and ' so outside text shows as text and never as markup.
std::string escapeHtml(std::string_view text);

}  // namespace server
