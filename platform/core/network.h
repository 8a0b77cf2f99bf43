// The HTTP client the app uses: requests with a text answer, downloads of a picture into the
// temporary folder, cancellation and the count of transfers in flight. Completions arrive on
// the event thread, in any order, and are dropped silently once their owner scope has closed.
// The app never sees an HTTP status: an answer is either a transport failure or its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/scope.h"
#include "platform/core/timers.h"

namespace platform {

using FormFields = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { get, post };

// Which redirects a GET follows, at most five in a row. A POST follows none: a 307 or 308 would
// send its body (a child's name, phone and address) again, wherever the server points.
enum class Redirects {
  sameServer,   // the channel's answers: only on the host asked, where http may become https
  likeBrowser,  // pictures and web pages: to any host, but never from https to http
};

struct HttpRequest {
  static constexpr Millis kDefaultTimeout = 15000;
  static constexpr std::size_t kDefaultMaxBytes = 2 * 1024 * 1024;

  HttpMethod method = HttpMethod::get;
  std::string url;
  FormFields headers;
  std::string body;
  Millis timeout = kDefaultTimeout;  // on the app clock
  std::size_t maxBytes = kDefaultMaxBytes;
  Redirects redirects = Redirects::sameServer;
};

struct HttpResponse {
  bool transportFailed = false;
  std::string body;
  std::string error;  // why the transport failed, for the debug console
  // The answer's Date header as UTC seconds, by the world's clock as this run sees it (see
  // Host::worldShiftSeconds); nothing when the answer had none or it could not be read.
  std::optional<std::int64_t> date;
};

struct PictureSize {
  int width = 0;
  int height = 0;
};

// A picture, fetched into the temporary folder; it follows redirects as a browser does.
struct DownloadRequest {
  static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

  std::string url;
  std::string fileName;  // a plain file name of the temporary folder
  Millis timeout = HttpRequest::kDefaultTimeout;
  // When given, the bytes must decode whole as a PNG of exactly this size to be stored.
  std::optional<PictureSize> expectedPicture;
};

struct DownloadResult {
  bool ok = false;
  std::string fileName;  // the stored file of the temporary folder
  std::string error;     // why it failed; the old file of that name is then unchanged
};

class Network {
 public:
  using RequestDone = std::function<void(const HttpResponse&)>;
  using DownloadDone = std::function<void(const DownloadResult&)>;

  virtual ~Network() = default;

  virtual void request(HttpRequest request, RequestDone done, Scope::Token owner) = 0;
  virtual void download(DownloadRequest request, DownloadDone done, Scope::Token owner) = 0;
  // Cancelled downloads report nothing and store nothing (unless already being stored).
  virtual void cancelDownloads(const Scope::Token& owner) = 0;
  virtual void cancelAllDownloads() = 0;
  // Requests and downloads whose completion has not been delivered yet.
  virtual std::size_t inFlight() const = 0;
};

// application/x-www-form-urlencoded: each value's UTF-8 bytes with letters, digits and "*-._"
// kept, a space as "+" and every other byte as %XX; fields as name=value joined by "&".
std::string formEncode(const FormFields& fields);
// One value in that encoding, also used for the values of query strings.
std::string formEncodeValue(std::string_view value);

}  // namespace platform
