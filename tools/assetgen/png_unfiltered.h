// PNG files whose rows carry no filter and whose stream is compressed for quick inflating: the
// same pixels, a little larger, and quicker to decode, which the app's first frame waits for.
#pragma once

#include <string>

namespace art {

// Writes `to` with the picture of the PNG file `from`, every row unfiltered, its colour type,
// depth and pixels unchanged. False when `from` cannot be read or `to` written.
bool writeUnfiltered(const std::string& from, const std::string& to);

}  // namespace art
