/*
 * Judges a redirect by cutting both addresses down to scheme, host and port and comparing the
 * parts. It keeps no state: the caller passes the number of redirects already followed and gets
 * back a reason to refuse, or nothing.
 */
#include "platform/net/redirect_rule.h"

#include <algorithm>
#include <cctype>

namespace platform::net {

namespace {

struct Origin {
  std::string scheme;  // "http" or "https"; empty for any other address
  std::string host;    // lower case, without brackets or user
  std::string port;    // the scheme's own when the address names none
};

std::string lowered(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

Origin originOf(std::string_view address) {
  const std::size_t colon = address.find("://");
  if (colon == std::string_view::npos) return {};
  Origin origin{.scheme = lowered(address.substr(0, colon))};
  if (origin.scheme != "http" && origin.scheme != "https") return {};
  std::string_view authority = address.substr(colon + 3);
  // The path is cut off first, so an "@" or a colon in it is not taken for part of the server's
  // name.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  // The port follows the last colon, unless that colon lies inside an IPv6 address's brackets.
  const std::size_t portColon = authority.rfind(':');
  // In "[::1]:8080" no bracket follows the last colon, so 8080 is the port; in "[::1]" one does,
  // so there is none.
  const bool hasPort = portColon != std::string_view::npos &&
                       authority.find(']', portColon) == std::string_view::npos;
  origin.host = lowered(hasPort ? authority.substr(0, portColon) : authority);
  origin.port = hasPort ? std::string(authority.substr(portColon + 1)) : std::string();
  if (origin.port.empty()) origin.port = origin.scheme == "https" ? "443" : "80";
  return origin;
}

}  // namespace

std::optional<std::string> redirectRefusal(const HttpRequest& request, std::string_view from,
                                           std::string_view to, int followed) {
  if (request.method == HttpMethod::post) return "redirect of a POST not followed";
  // With 5 already followed, the sixth is refused.
  if (followed >= kMaxRedirects) return "more than " + std::to_string(kMaxRedirects) + " redirects";
  const Origin was = originOf(from);
  const Origin next = originOf(to);
  if (next.scheme.empty()) return "redirect to an address that is not http or https";
  // This stands before the likeBrowser exit, so that mode cannot step down from https either.
  if (was.scheme == "https" && next.scheme == "http") return "redirect from https to http";
  if (request.redirects == Redirects::likeBrowser) return std::nullopt;
  // Moving from http to https normally changes the port, 80 to 443, so only the host must match
  // then.
  const bool upgrade = was.scheme == "http" && next.scheme == "https";
  if (next.host != was.host || (!upgrade && next.port != was.port)) {
    return "redirect to another server refused";
  }
  return std::nullopt;
}

}  // namespace platform::net
