// Web addresses inside a page: a link or picture written relative to its page is resolved
// against the page's address, as browsers do (RFC 3986, section 5), so every fetch and every
// URL-request event names a whole address.
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// The whole address `reference` names when written in a page at `base`. Spaces and other
// bytes an address may not hold are percent-encoded; surrounding white space is dropped.
std::string resolveAddress(std::string_view base, std::string_view reference);

// The address without its "#fragment".
std::string_view withoutFragment(std::string_view address);

}  // namespace platform::web
