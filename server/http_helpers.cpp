// Answers, addresses and peer checks shared by the routes.
#include "server/internal/http_helpers.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <random>

namespace server {
namespace {

// Builds JSON answers, works out which address a request was sent to, and makes the tokens and
// dates the routes need. Host text is parsed by hostPart, which gives the bare name or an empty
// view: requestBase uses it to choose between the forwarded host, the Host header and the socket's
// own address, and isLoopbackHost to judge the name itself. The functions keep no state between
// calls.
bool isHostCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

bool isPort(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Host header "name[:port]" or "[v6][:port]"; the host part, or empty when malformed.
std::string_view hostPart(std::string_view host) {
  if (host.starts_with('[')) {
    std::size_t close = host.find(']');
    if (close == std::string_view::npos) return {};
    std::string_view rest = host.substr(close + 1);
    // For "[::1]:8080" the bracket closes at 4, the text between is "::1" and the rest ":8080"
    // must be a colon and a port. "[]" passes the checks but yields an empty view, which callers
    // take as malformed.
    bool hexOnly = std::all_of(host.begin() + 1, host.begin() + std::ptrdiff_t(close), [](char c) {
      return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
    if (!hexOnly || (!rest.empty() && !(rest[0] == ':' && isPort(rest.substr(1))))) return {};
    return host.substr(1, close - 1);
  }
  std::size_t colon = host.find(':');
  std::string_view name = host.substr(0, colon);
  if (name.empty() || !std::all_of(name.begin(), name.end(), isHostCharacter)) return {};
  if (colon != std::string_view::npos && !isPort(host.substr(colon + 1))) return {};
  return name;
}

}  // namespace

void answerJson(httplib::Response& res, const nlohmann::json& value, int status) {
  res.status = status;
  // Bytes that are not valid UTF-8 become replacement characters; with the default handler dump
  // would throw on them.
  res.set_content(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kJsonType);
}

void answerError(httplib::Response& res, int status, std::string_view message) {
  answerJson(res, {{"error", message}}, status);
}

// The first value of a header a proxy may have appended to.
std::string firstValue(const httplib::Request& req, const char* name) {
  std::string value = req.get_header_value(name);
  // Without a comma find gives npos, and min keeps the whole value. A missing or all-blank header
  // ends up empty, since npos + 1 wraps to 0 in the last resize.
  value.resize(std::min(value.find(','), value.size()));
  value.erase(0, value.find_first_not_of(' '));
  value.resize(value.find_last_not_of(' ') + 1);
  return value;
}

std::string requestBase(const httplib::Request& req) {
  // Behind a proxy (one that ends TLS, say) the addresses are the ones the app asked.
  const std::string forwardedProto = firstValue(req, "X-Forwarded-Proto");
  const std::string scheme = forwardedProto == "https" ? "https://" : "http://";
  const std::string forwardedHost = firstValue(req, "X-Forwarded-Host");
  // hostPart only decides whether the text is well formed; the returned base keeps the port and
  // any brackets.
  if (!hostPart(forwardedHost).empty()) return scheme + forwardedHost;
  std::string host = req.get_header_value("Host");
  if (!hostPart(host).empty()) return scheme + host;
  bool v6 = req.local_addr.find(':') != std::string::npos;
  // An IPv6 address needs brackets, or its colons would run into the port's.
  std::string address = v6 ? "[" + req.local_addr + "]" : req.local_addr;
  return scheme + address + ":" + std::to_string(req.local_port);
}

bool isLoopbackAddress(std::string_view address) {
  if (address.starts_with("::ffff:")) address.remove_prefix(7);
  // The digits-and-dots test keeps a host name such as "127.example.com" from passing as a 127.x
  // address.
  bool dotted = std::all_of(address.begin(), address.end(),
                            [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  return address == "::1" || (address.starts_with("127.") && dotted);
}

bool isLoopbackHost(std::string_view host) {
  std::string_view name = hostPart(host);
  return name == "localhost" || (!name.empty() && isLoopbackAddress(name));
}

bool readFormBody(const httplib::Request& req, FormFields& fields) {
  std::string type = req.get_header_value("Content-Type");
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  // Only the start is compared, so a parameter such as "; charset=utf-8" may follow. On false,
  // `fields` is left as it was.
  if (!type.starts_with("application/x-www-form-urlencoded")) return false;
  fields = decodeForm(req.body);
  return true;
}

std::string randomToken() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device source;
  std::string token;
  for (int i = 0; i < 32; ++i) token += kHex[source() % 16];
  return token;
}

std::string httpDateText(std::int64_t utc) {
  const auto time = static_cast<std::time_t>(utc);
  std::tm fields{};
  gmtime_r(&time, &fields);
  char text[40];
  // The C locale's day and month names are the ones HTTP asks for.
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &fields);
  return text;
}

}  // namespace server
