// Form body decoding.
#include "server/form_fields.h"

#include <algorithm>

namespace server {
namespace {

// Cuts a form body into name and value pairs and decodes each part only after the cut, so an
// encoded %26 or %3D stays data and splits nothing. Fields keep their order and their duplicates;
// singleField then treats a repeated name like a missing one.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decodeComponent(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      bytes += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      // "%4A" gives 4 * 16 + 10 = 74, the letter J.
      bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

}  // namespace

FormFields decodeForm(std::string_view body) {
  FormFields fields;
  while (!body.empty()) {
    // find gives npos when no "&" is left; taking the smaller value makes the rest of the body the
    // last pair.
    std::size_t end = std::min(body.find('&'), body.size());
    std::string_view pair = body.substr(0, end);
    body.remove_prefix(std::min(end + 1, body.size()));
    if (pair.empty()) continue;
    std::size_t equals = std::min(pair.find('='), pair.size());
    // A pair without "=" is kept as a name with an empty value.
    std::string_view value = equals < pair.size() ? pair.substr(equals + 1) : std::string_view{};
    fields.emplace_back(decodeComponent(pair.substr(0, equals)), decodeComponent(value));
  }
  return fields;
}

std::optional<std::string> singleField(const FormFields& fields, std::string_view name) {
  auto matches = [&](const auto& field) { return field.first == name; };
  if (std::count_if(fields.begin(), fields.end(), matches) != 1) return std::nullopt;
  return std::find_if(fields.begin(), fields.end(), matches)->second;
}

}  // namespace server
