/*
 * Carries one HTTP request through a curl easy handle, from options to outcome. The constructor
 * sets every option; a failure there lands in setupError_, which ready() tests. While curl runs
 * the handle, the static callbacks get the object back through their self pointer and collect the
 * body, the date and signs of progress. After a good end followRedirect() may aim the same handle
 * at a new address. finish() comes last and once, because it moves the job and the body out.
 */
#include "platform/net/curl_transfer.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/core/http_date.h"

#include "platform/net/redirect_rule.h"

namespace platform::net {

namespace {

// curl's own clock is only a safety net: the app clock times transfers out first.
constexpr Millis kSafetyMargin = 10000;
// Loopback never goes through a proxy the environment may name.
constexpr const char* kNoProxy = "127.0.0.1,localhost,::1";

// Other 3xx answers, such as 304, count as final and reach the caller as they are.
bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A line break would end the header line early, and a zero byte would cut it short where
// appendHeader() passes it on as a C string.
bool isHeaderText(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// The moment of a "Date:" header line (its name in any case), or nothing for any other line.
std::optional<std::int64_t> dateHeader(std::string_view line) {
  constexpr std::string_view name = "date:";
  if (line.size() < name.size()) return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The cast matters: tolower is undefined for the negative values a plain char can hold.
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return std::nullopt;
  }
  line.remove_prefix(name.size());
  const auto first = line.find_first_not_of(" \t");
  const auto last = line.find_last_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  // For " abc\r\n" first is 1 and last is 3, so three characters are passed on.
  return readHttpDate(line.substr(first, last - first + 1));
}

}  // namespace

// job_ is declared ahead of address_, so the address is read from the job after it has been moved
// in.
CurlTransfer::CurlTransfer(const CurlLibrary& curl, TransferJob job, const Trust& trust)
    : curl_(curl), job_(std::move(job)), address_(job_.request.url), handle_(curl_.easy_init()) {
  if (handle_ == nullptr) {
    setupError_ = "cannot create a transfer";
  } else if (!setUp(trust)) {
    // setHeaders() may already have left a more exact reason, which is kept.
    if (setupError_.empty()) setupError_ = "cannot set up the transfer";
  }
}

CurlTransfer::~CurlTransfer() {
  // The handle still refers to the header list, so it goes first and the list after it.
  if (handle_ != nullptr) curl_.easy_cleanup(handle_);
  curl_.slist_free_all(headers_);
}

bool CurlTransfer::setUp(const Trust& trust) {
  const HttpRequest& r = job_.request;
  // A negative time-out counts as 0. A time-out of 5000 ms gives 5000 * 2 + 10000 = 20000 ms.
  const long safety = static_cast<long>(std::max<Millis>(r.timeout, 0) * 2 + kSafetyMargin);
  // curl reads each value by the type its option calls for, so numbers must arrive as long or
  // curl_off_t, not as a plain int.
  auto set = [this](CURLoption option, auto value) {
    return curl_.easy_setopt(handle_, option, value) == CURLE_OK;
  };
  // The chain stops at the first option curl refuses. CURLOPT_PRIVATE lets the worker get from a
  // finished handle back to this object, so the object must keep its address while the handle
  // lives. The size option stops an answer whose announced length is too large; onBody() counts
  // the bytes of the others.
  bool ok = set(CURLOPT_PRIVATE, this) && set(CURLOPT_ERRORBUFFER, errorText_) &&
            set(CURLOPT_URL, r.url.c_str()) && set(CURLOPT_PROTOCOLS_STR, "http,https") &&
            set(CURLOPT_FOLLOWLOCATION, 0L) && set(CURLOPT_SSL_VERIFYPEER, 1L) &&
            set(CURLOPT_SSL_VERIFYHOST, 2L) && set(CURLOPT_NOSIGNAL, 1L) &&
            set(CURLOPT_NOPROXY, kNoProxy) && set(CURLOPT_TIMEOUT_MS, safety) &&
            set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes)) &&
            set(CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody) && set(CURLOPT_WRITEDATA, this) &&
            set(CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader) && set(CURLOPT_HEADERDATA, this);
  if (!trust.caFile.empty()) ok = ok && set(CURLOPT_CAINFO, trust.caFile.c_str());
  if (!trust.caFolder.empty()) ok = ok && set(CURLOPT_CAPATH, trust.caFolder.c_str());
  // A download of an error page is not the picture asked for.
  if (job_.download) ok = ok && set(CURLOPT_FAILONERROR, 1L);
  if (r.method == HttpMethod::post) {
    // curl keeps only a pointer to the body, so job_ must hold it unchanged until the transfer
    // ends. The explicit size lets it contain zero bytes.
    ok = ok && set(CURLOPT_POST, 1L) && set(CURLOPT_POSTFIELDS, r.body.data()) &&
         set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
  } else {
    ok = ok && set(CURLOPT_HTTPGET, 1L);
  }
  return ok && setHeaders() && set(CURLOPT_HTTPHEADER, headers_);
}

bool CurlTransfer::setHeaders() {
  for (const auto& [name, value] : job_.request.headers) {
    // A colon inside the name would move the point where the name ends and the value begins.
    const bool plainName = !name.empty() && name.find(':') == std::string::npos;
    if (!plainName || !isHeaderText(name) || !isHeaderText(value)) {
      setupError_ = "a header that is not a plain header line";
      return false;
    }
    // "Name;" is curl's way of sending a header with an empty value.
    if (!appendHeader(value.empty() ? name + ";" : name + ": " + value)) return false;
  }
  // Bodies are small: no "Expect: 100-continue" round trip before them.
  return appendHeader("Expect:");
}

bool CurlTransfer::appendHeader(const std::string& line) {
  curl_slist* grown = curl_.slist_append(headers_, line.c_str());
  // A failed append leaves the old list intact, and headers_ still owns it for the destructor.
  if (grown == nullptr) return false;
  headers_ = grown;
  return true;
}

bool CurlTransfer::followRedirect() {
  long status = 0;
  char* location = nullptr;
  curl_.easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
  curl_.easy_getinfo(handle_, CURLINFO_REDIRECT_URL, &location);
  // False with redirectError_ empty means an ordinary final answer; the refusals below fill it in.
  if (!isRedirect(status) || location == nullptr) return false;
  std::string next = location;  // curl's own text goes with the next option set
  if (auto refusal = redirectRefusal(job_.request, address_, next, followed_)) {
    redirectError_ = std::move(*refusal);
    return false;
  }
  // The next hop is judged against this address, not against the first one asked.
  address_ = std::move(next);
  ++followed_;
  // The redirect's own body must not precede the final one or use up its size limit.
  body_.clear();
  if (curl_.easy_setopt(handle_, CURLOPT_URL, address_.c_str()) != CURLE_OK) {
    redirectError_ = "cannot follow the redirect";
    return false;
  }
  job_.state->redirected();
  return true;
}

std::size_t CurlTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const std::size_t bytes = size * count;
  transfer.job_.state->received();
  // The body never grows past maxBytes, so the subtraction cannot wrap. With a limit of 1000 and
  // 900 bytes held, 100 more fit and 101 end the transfer.
  if (bytes > transfer.job_.request.maxBytes - transfer.body_.size()) {
    transfer.tooLarge_ = true;
    return 0;  // ends the transfer with a write error
  }
  transfer.body_.append(data, bytes);
  return bytes;
}

std::size_t CurlTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  transfer.job_.state->received();
  const std::string_view line(data, size * count);
  // Each answer of a redirect chain begins with its status line: only the last one's Date holds.
  if (line.starts_with("HTTP/")) transfer.date_.reset();
  if (auto date = dateHeader(line)) transfer.date_ = date;
  return size * count;
}

std::string CurlTransfer::failure(CURLcode code) const {
  // When onBody() stops a transfer curl reports only a write error, so the flag is checked first
  // and both limits give the same message.
  if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    return "answer larger than " + std::to_string(job_.request.maxBytes) + " bytes";
  }
  std::string text = curl_.easy_strerror(code);
  if (errorText_[0] != '\0') text += std::string(": ") + errorText_;
  return text;
}

TransferEnd CurlTransfer::finish(CURLcode code) {
  // Outcome and message are settled while job_ is still whole, since failure() reads its size
  // limit. A setup error outranks curl's code, which outranks a refused redirect.
  const bool failed = !ready() || code != CURLE_OK || !redirectError_.empty();
  const std::string error = !ready()           ? setupError_
                            : code != CURLE_OK ? failure(code)
                                               : redirectError_;
  return TransferEnd{.job = std::move(job_),
                     .failed = failed,
                     .body = failed ? std::string() : std::move(body_),
                     .error = error,
                     .date = date_};
}

}  // namespace platform::net
