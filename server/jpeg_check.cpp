// JPEG markers.
#include "server/jpeg_check.h"

namespace server {

// Compares only the first three and last two bytes, decoding nothing between.
bool looksLikeJpeg(std::string_view bytes) {
  return bytes.size() >= 4 && bytes.starts_with("\xFF\xD8\xFF") && bytes.ends_with("\xFF\xD9");
}

}  // namespace server
