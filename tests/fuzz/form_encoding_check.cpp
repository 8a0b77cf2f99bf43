/*
 * Checks that form encoding loses nothing: the input bytes are cut into name and value pairs,
 * encoded by the platform's encoder, then split and decoded here by an independent strict reader.
 * The pairs read back must equal those cut, in number, order and content, and a character the
 * encoding never writes counts as a failure.
 */
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "platform/core/network.h"
#include "tests/fuzz/fuzz_checks.h"

namespace fuzzing {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // the encoder writes capitals only
}

// Reads one encoded name or value back; nothing when it holds a character the encoding
// never writes or a broken escape.
std::optional<std::string> decode(std::string_view encoded) {
  std::string text;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    const char c = encoded[i];
    if (c == '+') {
      text += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it, while
      // "%41" passes.
      if (i + 2 >= encoded.size()) return std::nullopt;
      const int high = hexValue(encoded[i + 1]);
      const int low = hexValue(encoded[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      text += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '*' || c == '-' || c == '.' ||
               c == '_') {
      text += c;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

// Name and value pairs cut from the bytes at every newline, in the order given.
platform::FormFields fieldsOf(std::string_view bytes) {
  platform::FormFields fields;
  std::optional<std::string> name;
  std::size_t start = 0;
  // The <= lets the empty piece after a final newline count, so even empty input gives one pair of
  // empty texts and the body is never expected to be empty.
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string piece(bytes.substr(start, end - start));
    if (name) {
      fields.emplace_back(std::move(*name), std::move(piece));
      name.reset();
    } else {
      name = std::move(piece);
    }
    start = end + 1;
  }
  // An odd piece left at the end becomes a name with an empty value: "a\nb\nc" gives (a, b) and
  // (c, "").
  if (name) fields.emplace_back(std::move(*name), "");
  return fields;
}

}  // namespace

bool formEncodingRoundTrips(std::string_view bytes) {
  const platform::FormFields fields = fieldsOf(bytes);
  const std::string body = platform::formEncode(fields);
  platform::FormFields read;
  std::size_t start = 0;
  while (start <= body.size()) {
    const std::size_t end = std::min(body.find('&', start), body.size());
    const std::string_view pair = std::string_view(body).substr(start, end - start);
    // Only the first equals sign splits the pair; a second one lands in the value, where decode
    // refuses it as unescaped.
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return false;
    auto name = decode(pair.substr(0, equals));
    auto value = decode(pair.substr(equals + 1));
    if (!name || !value) return false;
    read.emplace_back(std::move(*name), std::move(*value));
    start = end + 1;
  }
  return read == fields;
}

}  // namespace fuzzing
