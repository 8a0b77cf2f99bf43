// A content server on a loopback port with a fresh copy of the fixture content and a
// fresh database, and an HTTP client that talks to it.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/content_server.h"

namespace server {

// 2024-03-01T00:30:00 in Taipei: the fixture server's clock.
inline constexpr WallSeconds kFixtureNow = 1709224200;
inline constexpr WallSeconds kFixtureToday = kFixtureNow - 1800;

// Form encoding as browsers write it: letters, digits and *-._ stay, a space becomes
// "+", every other byte is %XX.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::filesystem::path contentFolder() const { return folder_ / "content"; }
  // Writes a file of the content folder, with a time later than any before it, so a
  // change is seen whatever the file system's clock resolution.
  void writeContent(const std::string& name, const std::string& text);

  httplib::Result get(const std::string& path);
  httplib::Result postForm(const std::string& path,
                           const std::vector<std::pair<std::string, std::string>>& fields);
  httplib::Result post(const std::string& path, const std::string& body, const std::string& type);
  std::unique_ptr<httplib::Client> client(int readTimeoutMs = 5000);

  std::unique_ptr<ContentServer> server_;
  std::atomic<WallSeconds> now_{kFixtureNow};

 private:
  std::filesystem::path folder_;
  int port_ = 0;
  int writes_ = 0;
};

}  // namespace server
