/*
 * Serves canned answers from a background thread while the test's own thread drives the client and
 * asks what arrived. Paths are registered as httplib handlers before start, which picks the port
 * that base() then reports. Handlers run on the server's threads, so the last request, the counts,
 * the holds and the dates are all reached under one mutex. Holds and dates are looked up for each
 * request, so a test may change them while the server runs.
 */
#include "tests/net/loopback_server.h"

namespace nettest {

// Headers and body go out in separate writes: without this, a kept-alive connection waits
// for the client's delayed acknowledgement between them.
LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()), http_(*server_) {
  http_.set_tcp_nodelay(true);
}

// http_ refers to the object server_ owns, so server_ has to be declared first in the class; the
// reference lets the other methods treat plain and TLS servers alike.
LoopbackServer::LoopbackServer(const std::string& certificate, const std::string& key)
    : server_(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())),
      http_(*server_),
      tls_(true) {
  http_.set_tcp_nodelay(true);
}

// Stopping ends the listening loop so that the join can return, and the join comes before the
// members the handlers use are destroyed. A server never started has no thread to join.
LoopbackServer::~LoopbackServer() {
  http_.stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::answer(const std::string& path, std::string body, int status,
                            const std::string& type) {
  // The body, status and type are captured by value because the handler runs long after this call
  // has returned.
  auto handler = [this, body, status, type](const httplib::Request& req, httplib::Response& res) {
    record(req);
    // The request is recorded before the wait, so a test can see it while its answer is still
    // held. holdOf has released the mutex by now, so the sleep blocks no other caller.
    std::this_thread::sleep_for(holdOf(req.path));
    res.status = status;
    res.set_content(body, type);
    addDate(req.path, res);
  };
  http_.Get(path, handler);
  http_.Post(path, handler);
}

void LoopbackServer::redirect(const std::string& path, const std::string& location, int status) {
  auto handler = [this, location, status](const httplib::Request& req, httplib::Response& res) {
    std::string to = location;
    // The port is known only once start has bound it, so the text is filled in per request:
    // ":{port}/b" on port 40123 becomes ":40123/b". The 6 is the length of "{port}", and only its
    // first occurrence is replaced.
    if (const std::size_t port = to.find("{port}"); port != std::string::npos) {
      to.replace(port, 6, std::to_string(req.local_port));
    }
    res.set_redirect(to, status);
    addDate(req.path, res);
  };
  http_.Get(path, handler);
  http_.Post(path, handler);
}

void LoopbackServer::holdBeforeAnswering(const std::string& path, std::chrono::milliseconds hold) {
  std::lock_guard lock(mutex_);
  holds_[path] = hold;
}

void LoopbackServer::dateAnswers(const std::string& path, std::string date) {
  std::lock_guard lock(mutex_);
  dates_[path] = std::move(date);
}

void LoopbackServer::addDate(const std::string& path, httplib::Response& res) {
  std::lock_guard lock(mutex_);
  const auto found = dates_.find(path);
  if (found != dates_.end()) res.set_header("Date", found->second);
}

std::chrono::milliseconds LoopbackServer::holdOf(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto found = holds_.find(path);
  return found == holds_.end() ? std::chrono::milliseconds(0) : found->second;
}

void LoopbackServer::start() {
  // Binding happens on the calling thread, so port_ is set before the listening thread exists and
  // before base() is used.
  port_ = http_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_.listen_after_bind(); });
  // A stop before the listening loop runs is lost and the destructor's join never returns,
  // which a loaded machine shows: start returns once the loop runs.
  while (!http_.is_running()) std::this_thread::yield();
}

void LoopbackServer::record(const httplib::Request& request) {
  std::lock_guard lock(mutex_);
  last_ = SeenRequest{request.method, request.target, request.headers, request.body};
  // Counted by path without the query, so "/push/poll?token=t" adds to "/push/poll", while last_
  // keeps the full target.
  ++counts_[request.path];
}

int LoopbackServer::requestsOf(const std::string& path) {
  std::lock_guard lock(mutex_);
  // A path not yet requested gets a new entry of 0, which is the right count.
  return counts_[path];
}

SeenRequest LoopbackServer::lastRequest() {
  std::lock_guard lock(mutex_);
  return last_;
}

}  // namespace nettest
