// The form encoding of POST bodies and query values (WHATWG urlencoded serializer).
#include "platform/core/network.h"

namespace platform {

namespace {

bool keptAsItIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
         c == '-' || c == '.' || c == '_';
}

}  // namespace

std::string formEncodeValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(value.size());
  // Taking each byte as unsigned keeps c >> 4 within 0..15 for bytes above 127, so it can index
  // kHex: the byte 0xC3 gives C and 3, written %C3.
  for (unsigned char c : value) {
    if (keptAsItIs(c)) {
      encoded += static_cast<char>(c);
    } else if (c == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0F];
    }
  }
  return encoded;
}

std::string formEncode(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // Each pair adds at least '=', so an empty body means the first pair: a="1 2", b="&" gives
    // a=1+2&b=%26.
    if (!body.empty()) body += '&';
    body += formEncodeValue(name);
    body += '=';
    body += formEncodeValue(value);
  }
  return body;
}

}  // namespace platform
