// Checks a downloaded picture before it may replace a file: the bytes must decode whole as
// a PNG of exactly the expected pixel size.
#pragma once

#include <string_view>

#include "platform/core/network.h"

namespace platform::net {

bool isPngOfSize(std::string_view bytes, PictureSize size);

}  // namespace platform::net
