// The content server stand-in on a loopback port, serving a fresh content folder that the
// test fills: JSON documents, pictures made on the fly, and a fresh database.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/content_server.h"

namespace nettest {

// The stand-in's fixed clock: 2024-03-01T00:30:00 in Taipei.
inline constexpr server::WallSeconds kServerNow = 1709224200;

class StandIn {
 public:
  // Serves the sample documents below and the pictures /pictures/activity.png (400 by 200),
  // /pictures/q1.png .. q4.png and /pictures/v*.png (520 by 260), /pictures/tiny.png (8 by 8)
  // and /pictures/text.png (not a picture at all).
  StandIn();
  ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  server::ContentServer& server() { return *server_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Replaces a file of the content folder; the stand-in reads it at the next request.
  void writeContent(const std::string& name, const std::string& bytes);

 private:
  std::filesystem::path folder_;
  std::unique_ptr<server::ContentServer> server_;
  int port_ = 0;
  int writes_ = 0;
};

}  // namespace nettest
