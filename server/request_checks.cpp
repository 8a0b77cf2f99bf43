// Checks every request passes: the admin routes only answer this machine, and the other
// routes carry the faults the operator injected.
#include <charconv>
#include <functional>
#include <memory>

#include "server/guarded_server.h"
#include "server/internal/http_helpers.h"
#include "server/internal/routes.h"
#include "server/internal/services.h"

namespace server {
namespace {

using Services = ContentServer::Services;
using HandlerResponse = httplib::Server::HandlerResponse;

bool isAdminPath(const std::string& path) {
  return path == "/admin" || path.starts_with("/admin/");
}

// A browser page of another site may send a form to this machine, and a name of another
// site may be made to point here; neither may reach the operator's controls. A form post
// (url-encoded, multipart or plain text, which any page can send) must show that it comes
// from the operator's own page by its Origin or, without one, its Referer; a JSON post is
// one no page of another site can send without a preflight, which this server never grants.
bool isFromThisMachine(const httplib::Request& req) {
  if (!isLoopbackAddress(req.remote_addr) || !isLoopbackHost(req.get_header_value("Host"))) {
    return false;
  }
  const std::string own = "http://" + req.get_header_value("Host");
  const std::string origin = req.get_header_value("Origin");
  if (!origin.empty()) return origin == own;
  if (req.method != "POST" ||
      req.get_header_value("Content-Type").starts_with("application/json")) {
    return true;
  }
  const std::string referer = req.get_header_value("Referer");
  return referer == own || referer.starts_with(own + "/");
}

// A body whose length is not declared (chunked, or read to the end of the connection) would be
// held whole before its size could be checked, and one declared past the limit would be read
// through: both are refused before a byte of them is read.
bool bodyWithinLimit(const httplib::Request& req) {
  if (req.has_header("Transfer-Encoding")) return false;
  if (!req.has_header("Content-Length")) return req.method != "POST" && req.method != "PUT";
  const std::string length = req.get_header_value("Content-Length");
  std::size_t bytes = 0;
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bytes);
  return error == std::errc() && end == length.data() + length.size() && bytes <= kMaxRequestBytes;
}

// The type of the routed answer; its length and type headers go, as the body changes.
std::string takeBodyHeaders(httplib::Response& res) {
  std::string type = res.get_header_value("Content-Type");
  res.headers.erase("Content-Length");
  res.headers.erase("Content-Type");
  return type;
}

void answerStall(Services& services, httplib::Response& res) {
  res.set_chunked_content_provider("application/json",
                                   [&services](std::size_t, httplib::DataSink& sink) {
                                     services.waiter.waitFor(std::chrono::milliseconds(20));
                                     return sink.is_writable() && !services.waiter.stopping();
                                   });
}

void answerOversized(Services& services, const Fault& fault, httplib::Response& res) {
  // {"padding":"xxx...x"} of exactly the asked size, written piece by piece.
  static const std::string kHead = R"({"padding":")", kTail = R"("})";
  static const std::string kFiller(64 * 1024, 'x');
  std::size_t total = std::max(fault.bytes, kHead.size() + kTail.size());
  std::size_t tailStart = total - kTail.size();
  res.set_content_provider(
      total, "application/json",
      [&services, total, tailStart](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (services.waiter.stopping()) return false;
        if (offset < kHead.size()) return sink.write(kHead.data() + offset, kHead.size() - offset);
        if (offset >= tailStart) {
          return sink.write(kTail.data() + (offset - tailStart), total - offset);
        }
        return sink.write(kFiller.data(), std::min(kFiller.size(), tailStart - offset));
      });
}

// Promises one byte and closes the connection without it.
void answerBrokenOff(httplib::Response& res) {
  res.set_content_provider(1, "application/json",
                           [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The host name the request was sent to, without its port.
std::string hostNameOf(const httplib::Request& req) {
  std::string host = req.get_header_value("Host");
  const std::size_t colon = host.rfind(':');
  if (colon != std::string::npos && host.find(']', colon) == std::string::npos) host.resize(colon);
  return host;
}

void answerRedirect(const Fault& fault, const httplib::Request& req, httplib::Response& res) {
  res.status = isRedirectStatus(fault.status) ? fault.status : 307;
  res.set_header("Location",
                 "http://" + fault.text + ":" + std::to_string(req.local_port) + req.target);
}

HandlerResponse applyEarlyFault(Services& services, const httplib::Request& req,
                                httplib::Response& res) {
  auto fault =
      services.faults.take(req.path,
                           {FaultKind::stall, FaultKind::htmlError, FaultKind::oversized,
                            FaultKind::brokenOff, FaultKind::text, FaultKind::redirect},
                           [&req](const Fault& f) {
                             return f.kind != FaultKind::redirect || hostNameOf(req) != f.text;
                           });
  if (!fault) return HandlerResponse::Unhandled;
  switch (fault->kind) {
    case FaultKind::stall:
      answerStall(services, res);
      break;
    case FaultKind::htmlError:
      res.status = fault->status;
      res.set_content("<!DOCTYPE html><html><head><title>Server Error</title></head><body><h1>" +
                          std::to_string(fault->status) + " Server Error</h1></body></html>",
                      kHtmlType);
      break;
    case FaultKind::brokenOff:
      answerBrokenOff(res);
      break;
    case FaultKind::text:
      res.set_content(fault->text, kJsonType);
      break;
    case FaultKind::redirect:
      answerRedirect(*fault, req, res);
      break;
    default:
      answerOversized(services, *fault, res);
      break;
  }
  return HandlerResponse::Handled;
}

// Sends the routed answer's body through `send`, which writes the piece from `offset` on when
// it sees fit; the status line and headers go at once.
using BodySender =
    std::function<bool(const std::string& body, std::size_t offset, httplib::DataSink&)>;
void sendBodyLater(httplib::Response& res, BodySender send) {
  auto body = std::make_shared<const std::string>(std::move(res.body));
  res.body.clear();
  std::string type = takeBodyHeaders(res);
  res.set_content_provider(
      body->size(), type,
      [body, send = std::move(send)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        return send(*body, offset, sink);
      });
  res.set_header("Content-Length", std::to_string(body->size()));
}

// Like every answer the server holds back on purpose, a delayed one begins at once with its
// status line and headers: a client sees that the server has taken the request.
void answerDelay(Services& services, const Fault& fault, httplib::Response& res) {
  auto pause = std::chrono::milliseconds(faultMilliseconds(fault));
  if (res.body.empty()) {
    // A provider of no bytes is never called: an empty answer is held back here, as a whole.
    services.waiter.waitFor(pause);
    return;
  }
  sendBodyLater(res, [&services, pause](const std::string& body, std::size_t offset,
                                        httplib::DataSink& sink) {
    if (offset == 0 && !services.waiter.waitFor(pause)) return false;
    return sink.write(body.data() + offset, body.size() - offset);
  });
}

void answerDrip(Services& services, const Fault& fault, httplib::Response& res) {
  auto pause = std::chrono::milliseconds(faultMilliseconds(fault));
  sendBodyLater(res, [&services, pause](const std::string& body, std::size_t offset,
                                        httplib::DataSink& sink) {
    if (offset > 0 && !services.waiter.waitFor(pause)) return false;
    return sink.write(body.data() + offset, 1);
  });
}

void applyLateFault(Services& services, const httplib::Request& req, httplib::Response& res) {
  auto fault =
      services.faults.take(req.path, {FaultKind::delay, FaultKind::malformedJson, FaultKind::drip});
  if (!fault || res.content_provider_) return;
  if (fault->kind == FaultKind::delay) return answerDelay(services, *fault, res);
  if (fault->kind == FaultKind::drip) return answerDrip(services, *fault, res);
  // Half of the real answer, at least one byte short, is never whole JSON.
  std::string cut = res.body.substr(0, res.body.size() / 2);
  std::string type = takeBodyHeaders(res);
  res.set_content(cut, type);
  res.set_header("Content-Length", std::to_string(cut.size()));
}

}  // namespace

void installRequestChecks(httplib::Server& http, Services& services) {
  http.set_pre_routing_handler([&services](const httplib::Request& req, httplib::Response& res) {
    GuardedServer::headersArrived();
    if (!bodyWithinLimit(req)) {
      answerError(res, 413,
                  "a request body declares its length, of at most " +
                      std::to_string(kMaxRequestBytes) + " bytes");
      return HandlerResponse::Handled;
    }
    if (!isAdminPath(req.path)) return applyEarlyFault(services, req, res);
    if (isFromThisMachine(req)) return HandlerResponse::Unhandled;
    answerError(res, 403, "the operator's controls answer this machine only");
    return HandlerResponse::Handled;
  });
  http.set_post_routing_handler([&services](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Date", httpDateText(services.now()));
    if (!isAdminPath(req.path)) return applyLateFault(services, req, res);
    // No other page may frame the operator's, where one click of a tester would act.
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Content-Security-Policy", "frame-ancestors 'none'");
  });
}

}  // namespace server
