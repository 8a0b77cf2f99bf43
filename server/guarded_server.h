// The stand-in's HTTP server: cpp-httplib's, made to hold up when it listens beyond loopback.
// A request's headers must all arrive within a deadline, so a client that sends them a few
// bytes at a time holds a worker no longer than that; workers are made as connections need
// them, up to a number above the connection limit, so a crowd of slow clients never leaves a
// normal one waiting for a worker; a connection past the limit is answered 503 at once.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace server {

struct ConnectionLimits {
  std::chrono::milliseconds headerDeadline{5000};
  std::size_t connections = 480;  // served at once
  std::size_t workers = 512;      // threads at most
};

class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(ConnectionLimits limits);

  // Called on the worker serving a request once its headers have been read: the deadline is
  // lifted for its body and answer.
  static void headersArrived();

 private:
  bool process_and_close_socket(socket_t sock) override;

  const ConnectionLimits limits_;
  std::atomic<std::size_t> connections_{0};
};

}  // namespace server
