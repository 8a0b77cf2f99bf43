// The HTTP Date header: the moment a server sent its answer, by the server's own clock, in the
// form every server sends today ("Sun, 06 Nov 1994 08:49:37 GMT").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The UTC seconds of an IMF-fixdate; nothing for any other text, for a date that does not
// exist, or for a moment outside the years 1970 to 9999. The older RFC 850 and asctime forms,
// which no current server sends, are refused too: a Date the app cannot be sure of is ignored.
std::optional<std::int64_t> readHttpDate(std::string_view text);

}  // namespace platform
