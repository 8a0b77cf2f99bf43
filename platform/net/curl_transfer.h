// One libcurl easy handle with the safe defaults every transfer gets: http and https only
// (redirects too), redirects followed by the network's own rule, certificate checks on, no
// cookies, a real-time safety time-out, and an answer bounded in size as its bytes arrive.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/curl_library.h"
#include "platform/net/transfer.h"

namespace platform::net {

class CurlTransfer {
 public:
  CurlTransfer(const CurlLibrary& curl, TransferJob job, const Trust& trust);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // False when the handle could not be set up; finish() then tells why.
  bool ready() const { return setupError_.empty(); }
  CURL* handle() const { return handle_; }
  std::uint64_t id() const { return job_.id; }

  // Once curl has ended the transfer well: whether its answer is a redirect the rule lets it
  // follow. On true the handle asks the new address and goes back to the multi handle; a
  // refused redirect makes finish() fail the transfer with the reason.
  bool followRedirect();

  // The outcome once curl has ended the transfer with `code` (or it never started).
  TransferEnd finish(CURLcode code);

 private:
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);

  bool setUp(const Trust& trust);
  bool setHeaders();
  bool appendHeader(const std::string& line);
  std::string failure(CURLcode code) const;

  const CurlLibrary& curl_;
  TransferJob job_;
  std::string address_;  // the address asked, the last redirect's once one is followed
  int followed_ = 0;
  std::string redirectError_;
  CURL* handle_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::string body_;
  std::optional<std::int64_t> date_;
  bool tooLarge_ = false;
  std::string setupError_;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace platform::net
