// A first check that uploaded bytes are a JPEG picture.
#pragma once

#include <string_view>

namespace server {

// True when `bytes` start with a JPEG start-of-image marker and end with its end marker.
bool looksLikeJpeg(std::string_view bytes);

}  // namespace server
