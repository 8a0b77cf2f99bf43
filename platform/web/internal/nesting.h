// A guard against hostile pages: the HTML parser and the layout walk the element tree
// recursively, so a page nested thousands of levels deep would exhaust the stack. This scan
// estimates the deepest nesting from the tags alone, erring on the deep side.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::web {

// Whether the page's elements may nest more than `limit` levels deep (an upper estimate).
bool nestsDeeperThan(std::string_view html, std::size_t limit);

}  // namespace platform::web
