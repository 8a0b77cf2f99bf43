// Faults the operator can inject into the answers of one path, to test the app's
// handling of a bad network or a broken back end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace server {

enum class FaultKind {
  delay,          // sends the status line and headers, the rest `milliseconds` later
  stall,          // sends the status line and headers, then nothing, until the client leaves
  htmlError,      // an HTML error page with `status` instead of the answer
  malformedJson,  // the real answer cut in half
  oversized,      // a JSON object of `bytes` bytes instead of the answer
  drip,           // the real answer one byte at a time, `milliseconds` apart
  brokenOff,      // the headers, then the connection closes: a transport failure to the app
  text,           // `text` with status 200 instead of the answer ("[]", "[ ]", "{}", ...)
  redirect,       // a redirect (`status` when it is one, else 307) to the same path on host
                  // `text`, same port; a request that arrives at that host is answered
};

struct Fault {
  FaultKind kind = FaultKind::delay;
  std::optional<int> milliseconds;  // delay and drip; a default per kind when empty
  std::size_t bytes = 20 * 1024 * 1024;
  int status = 500;
  std::string text = "[]";
  int count = 0;  // how many requests it hits; 0 until it is cleared
};

std::optional<FaultKind> faultKindNamed(std::string_view name);
std::string_view faultKindName(FaultKind kind);
// The waiting time of a fault: its own, or its kind's default.
int faultMilliseconds(const Fault& fault);

}  // namespace server
