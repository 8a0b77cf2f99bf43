/*
 * Turns a reference and its base into one whole address by sending both through the same steps:
 * cleaned strips stray white space, split cuts the text into Parts, resolveParts picks each part
 * from the reference or the base, join writes them out again and encodeUnsafe escapes the result.
 * The functions share no state. Encoding comes last, so splitting and merging work on the
 * characters as written.
 */
#include "platform/web/internal/address.h"

#include <cctype>
#include <optional>

namespace platform::web {

namespace {

// An optional part that is set but empty differs from an unset one: "a?" keeps its question mark
// through join, while "a" gets none.
struct Parts {
  std::string scheme;
  std::optional<std::string> authority;
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

bool isSchemeChar(char c, bool first) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return true;
  return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Splits an address into its five parts (RFC 3986, appendix B).
Parts split(std::string_view text) {
  Parts parts;
  // The fragment is cut first and the query second, so a '?' after the '#' stays in the fragment,
  // and a ':' or '/' in either cannot pass for a scheme or path.
  if (auto hash = text.find('#'); hash != std::string_view::npos) {
    parts.fragment = std::string(text.substr(hash + 1));
    text = text.substr(0, hash);
  }
  if (auto question = text.find('?'); question != std::string_view::npos) {
    parts.query = std::string(text.substr(question + 1));
    text = text.substr(0, question);
  }
  // A colon ends a scheme only when it stands before the first slash, so "a/b:c" is all path.
  const auto colon = text.find(':');
  const auto slash = text.find('/');
  if (colon != std::string_view::npos && colon > 0 &&
      (slash == std::string_view::npos || colon < slash)) {
    bool valid = true;
    for (std::size_t i = 0; i < colon; ++i) valid = valid && isSchemeChar(text[i], i == 0);
    if (valid) {
      parts.scheme = lower(std::string(text.substr(0, colon)));
      text = text.substr(colon + 1);
    }
  }
  if (text.starts_with("//")) {
    text = text.substr(2);
    const auto end = text.find('/');
    parts.authority = std::string(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  }
  parts.path = std::string(text);
  return parts;
}

// Removes "." and ".." segments (RFC 3986, section 5.2.4).
std::string removeDotSegments(std::string_view input) {
  std::string output;
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./")) {
      input.remove_prefix(2);
    } else if (input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../") || input == "/..") {
      // Keeps the slash after the dots and takes the last segment off the output: for "/a/b/../c"
      // the output goes from "/a/b" to "/a", and the result is "/a/c". An empty output stays
      // empty, so surplus ".." segments stop at the root.
      input = input.size() == 3 ? std::string_view("/") : input.substr(3);
      const auto last = output.rfind('/');
      output.erase(last == std::string::npos ? 0 : last);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      // The search starts at 1 to step over the segment's own leading slash.
      const auto next = input.find('/', 1);
      output += input.substr(0, next);
      input = next == std::string_view::npos ? std::string_view{} : input.substr(next);
    }
  }
  return output;
}

// Replaces what follows the base path's last slash: "/a/b" with "c" gives "/a/c".
std::string merge(const Parts& base, const std::string& path) {
  if (base.authority && base.path.empty()) return "/" + path;
  const auto last = base.path.rfind('/');
  return last == std::string::npos ? path : base.path.substr(0, last + 1) + path;
}

Parts resolveParts(const Parts& base, const Parts& ref) {
  if (!ref.scheme.empty())
    return {ref.scheme, ref.authority, removeDotSegments(ref.path), ref.query, ref.fragment};
  Parts target{base.scheme, ref.authority, {}, ref.query, ref.fragment};
  if (ref.authority) {
    target.path = removeDotSegments(ref.path);
    return target;
  }
  target.authority = base.authority;
  // A reference without a path stays on the base's page: "#top" keeps its path and query, "?x"
  // only its path.
  if (ref.path.empty()) {
    target.path = base.path;
    if (!ref.query) target.query = base.query;
  } else {
    target.path = removeDotSegments(ref.path.front() == '/' ? ref.path : merge(base, ref.path));
  }
  return target;
}

std::string join(const Parts& parts) {
  std::string text;
  if (!parts.scheme.empty()) text += parts.scheme + ":";
  if (parts.authority) text += "//" + lower(*parts.authority);
  text += parts.path;
  if (parts.query) text += "?" + *parts.query;
  if (parts.fragment) text += "#" + *parts.fragment;
  return text;
}

// Percent-encodes the bytes an address may not hold as they are (spaces, controls, non-ASCII).
std::string encodeUnsafe(const std::string& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // '%' is not in this list, so escapes already present pass through unchanged; a space becomes
    // "%20".
    if (u <= 0x20 || u >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
        c == '`' || c == '{' || c == '|' || c == '}') {
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// Browsers drop surrounding white space and every tab and line break inside an address.
std::string cleaned(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\t' && c != '\n' && c != '\r') out += c;
  }
  const auto first = out.find_first_not_of(" \f");
  if (first == std::string::npos) return {};
  const auto last = out.find_last_not_of(" \f");
  return out.substr(first, last - first + 1);
}

}  // namespace

std::string resolveAddress(std::string_view base, std::string_view reference) {
  return encodeUnsafe(join(resolveParts(split(cleaned(base)), split(cleaned(reference)))));
}

// The result points into the caller's characters and must not outlive them. Without a '#', find
// gives npos and the whole address comes back.
std::string_view withoutFragment(std::string_view address) {
  return address.substr(0, address.find('#'));
}

}  // namespace platform::web
