// The answer's Date as the schedule's clock reads it: the one form servers send, every field
// checked, anything else ignored rather than guessed at.
#include "platform/core/http_date.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform {
namespace {

struct DateCase {
  const char* text;
  std::optional<std::int64_t> utc;
};

TEST(HttpDate, ReadsTheFixedFormAndRefusesEverythingElse) {
  const DateCase cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
      {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"Sat, 09 Aug 2014 02:00:00 GMT", 1407549600},
      {"Tue, 29 Feb 2028 23:59:59 GMT", 1835481599},
      {"Fri, 31 Dec 9999 23:59:59 GMT", 253402300799},
      // The obsolete forms, which no current server sends.
      {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},
      {"Sun Nov  6 08:49:37 1994", std::nullopt},
      // Not quite the form.
      {"", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT ", std::nullopt},
      {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 nov 1994 08:49:37 GMT", std::nullopt},
      {"Xyz, 06 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:3x GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08-49-37 GMT", std::nullopt},
      {"Sun, 06 Nov -994 08:49:37 GMT", std::nullopt},
      // Moments that do not exist, which would otherwise carry over into others.
      {"Mon, 29 Feb 2027 10:00:00 GMT", std::nullopt},
      {"Sun, 32 Jan 2027 10:00:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:60:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:60 GMT", std::nullopt},
      {"Wed, 31 Dec 1969 23:59:59 GMT", std::nullopt},
  };
  for (const auto& [text, utc] : cases) EXPECT_EQ(readHttpDate(text), utc) << text;
}

}  // namespace
}  // namespace platform
