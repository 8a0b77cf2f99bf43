// A small HTTP server of the test's own on a loopback port, for answers the content server
// stand-in never gives (redirects elsewhere, exact texts, broken pictures). It keeps what
// the last request carried.
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

struct SeenRequest {
  std::string method;
  std::string target;  // path and query as sent
  httplib::Headers headers;
  std::string body;
};

class LoopbackServer {
 public:
  LoopbackServer();
  // Over TLS with this certificate and key (PEM files).
  LoopbackServer(const std::string& certificate, const std::string& key);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Answers GET and POST of `path` with `body` (and `status`).
  void answer(const std::string& path, std::string body, int status = 200,
              const std::string& type = "application/json");
  // Answers GET and POST of `path` with a redirect to `location`, where "{port}" stands for
  // this server's port.
  void redirect(const std::string& path, const std::string& location, int status = 302);
  // Its answers of `path` begin only after `hold` of real time, nothing sent before: a server on
  // a machine too busy to answer at once.
  void holdBeforeAnswering(const std::string& path, std::chrono::milliseconds hold);
  // Its answers of `path` (redirects too) carry `date` as their Date header.
  void dateAnswers(const std::string& path, std::string date);
  // Listens from now on (the socket accepts at once); add the answers first.
  void start();

  std::string base() const {
    return (tls_ ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(port_);
  }
  SeenRequest lastRequest();
  // How many requests of `path` (the target without its query) have come.
  int requestsOf(const std::string& path);

 private:
  void record(const httplib::Request& request);
  std::chrono::milliseconds holdOf(const std::string& path);
  void addDate(const std::string& path, httplib::Response& res);

  std::unique_ptr<httplib::Server> server_;
  httplib::Server& http_;
  bool tls_ = false;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  SeenRequest last_;
  std::map<std::string, int> counts_;
  std::map<std::string, std::chrono::milliseconds> holds_;
  std::map<std::string, std::string> dates_;
};

}  // namespace nettest
