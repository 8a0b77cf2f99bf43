// Runs one outside text through every answer reader of the server link, as the fuzzer and
// the corpus regression test both do.
#pragma once

#include <string_view>

namespace fuzzing {

// False when a reader's result breaks what the app relies on (names of downloaded files are
// plain names of the temporary folder, items numbered 1..n, acceptance only for the exact text).
bool readEveryAnswer(std::string_view text);

}  // namespace fuzzing
