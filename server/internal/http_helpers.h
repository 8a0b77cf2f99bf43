// Small pieces every route file uses: answers, the request's own address, peer checks.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "server/form_fields.h"

namespace server {

inline constexpr const char* kJsonType = "application/json; charset=utf-8";
// The largest request body taken; photo uploads are the largest requests.
inline constexpr std::size_t kMaxRequestBytes = 6 * 1024 * 1024;
inline constexpr const char* kHtmlType = "text/html; charset=utf-8";

void answerJson(httplib::Response& res, const nlohmann::json& value, int status = 200);
// A JSON object {"error": message} with a status of 400 or above.
void answerError(httplib::Response& res, int status, std::string_view message);

// "http://host:port" as the client named this server; the Host header when it is a
// plain host name or address, else the address the request came in on.
std::string requestBase(const httplib::Request& req);

// Whether an address text names this machine (127.0.0.0/8, ::1, or IPv4-mapped 127.x).
bool isLoopbackAddress(std::string_view address);
// Whether a Host header (host[:port]) names this machine by address or as "localhost".
bool isLoopbackHost(std::string_view host);

// The fields of a form-encoded body; false when the body is of another type.
bool readFormBody(const httplib::Request& req, FormFields& fields);

// The HTTP Date of `utc` ("Sun, 06 Nov 1994 08:49:37 GMT"): every answer carries the server's
// clock, by which the app keeps its own.
std::string httpDateText(std::int64_t utc);

// A random token of 32 hex digits.
std::string randomToken();

}  // namespace server
