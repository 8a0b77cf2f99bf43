// Whether a transfer may follow a redirect: the one place the network layer decides it, for
// every caller. Addresses are absolute http or https ones, as curl resolves a Location.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/network.h"

namespace platform::net {

// How many redirects one transfer follows in a row.
inline constexpr int kMaxRedirects = 5;

// Why the redirect of `request` from `from` to `to` is not followed (after `followed` others),
// or nothing when it is.
std::optional<std::string> redirectRefusal(const HttpRequest& request, std::string_view from,
                                           std::string_view to, int followed);

}  // namespace platform::net
