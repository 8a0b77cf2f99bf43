// The stand-in listening where anyone may reach it: bodies past the limit refused before they
// are read, slow clients that never leave a normal one unanswered, a port it cannot share, and
// the addresses a proxy in front of it was asked by.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "server/internal/http_helpers.h"
#include "server_fixture.h"

namespace server {
namespace {

// A connection of the test's own, to send exactly the bytes it chooses.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { ::close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }
  bool send(const std::string& bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }
  // What arrives until the server closes the connection, or until `wait` passes without a
  // byte; `closed` tells which.
  std::string receive(std::chrono::milliseconds wait, bool* closed = nullptr) {
    std::string bytes;
    for (;;) {
      pollfd entry{.fd = fd_, .events = POLLIN, .revents = 0};
      if (::poll(&entry, 1, static_cast<int>(wait.count())) <= 0) break;
      char buffer[4096];
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) {
        if (closed) *closed = true;
        return bytes;
      }
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (closed) *closed = false;
    return bytes;
  }

 private:
  int fd_;
  bool connected_ = false;
};

class AbuseTest : public ServerTest {
 protected:
  int port() const { return std::stoi(base().substr(base().rfind(':') + 1)); }
};

TEST_F(AbuseTest, ABodyOfUndeclaredLengthOrPastTheLimitIsRefusedBeforeItIsRead) {
  const std::string head =
      "POST /app/gift/save HTTP/1.1\r\nHost: 127.0.0.1\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\n";
  struct Row {
    const char* situation;
    std::string request;
  } rows[] = {
      {"chunked", head + "Transfer-Encoding: chunked\r\n\r\n100000\r\n" + std::string(4096, 'a')},
      {"declared past the limit", head + "Content-Length: " + std::to_string(kMaxRequestBytes + 1) +
                                      "\r\n\r\n" + std::string(4096, 'a')},
      {"no length at all", head + "\r\n" + std::string(4096, 'a')},
  };
  for (const auto& row : rows) {
    RawClient raw(port());
    ASSERT_TRUE(raw.connected() && raw.send(row.request)) << row.situation;
    // The rest of the body is never sent: the answer comes without it.
    const std::string answer = raw.receive(std::chrono::seconds(5));
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << row.situation << ": " << answer;
  }
  EXPECT_TRUE(server_->lotteryEntries().empty());
}

// 200 clients that send a request's first bytes and then nothing hold a worker each, and a
// normal client still gets the app's answers at once.
TEST_F(AbuseTest, SlowClientsLeaveANormalClientAnswered) {
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 200; ++i) {
    slow.push_back(std::make_unique<RawClient>(port()));
    ASSERT_TRUE(slow.back()->connected() &&
                slow.back()->send("GET /app/dataversion/list HTTP/1.1\r\nHo"));
  }
  auto http = client(2000);
  http->set_connection_timeout(std::chrono::seconds(2));
  for (const char* path : {"/app/dataversion/list", "/app/checkIn/content", "/app/activity/list",
                           "/pages/activity.html"}) {
    auto answer = http->Get(path);
    ASSERT_TRUE(answer) << path << ": " << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200) << path;
  }
}

TEST_F(AbuseTest, AConnectionWhoseHeadersDoNotArriveInTimeIsClosed) {
  ServerConfig config{contentFolder(), contentFolder().parent_path() / "second.sqlite"};
  config.limits.headerDeadline = std::chrono::milliseconds(300);
  ContentServer second(config);
  const StartOutcome started = second.start("127.0.0.1", 0);
  ASSERT_TRUE(started.ok()) << started.error;
  RawClient raw(started.port);
  ASSERT_TRUE(raw.connected() && raw.send("GET /app/dataversion/list HTTP/1.1\r\nHost: 1"));
  bool closed = false;
  raw.receive(std::chrono::seconds(3), &closed);
  EXPECT_TRUE(closed) << "the server still waits for the headers";
}

TEST_F(AbuseTest, ASecondServerOnABusyPortDoesNotStart) {
  ServerConfig config{contentFolder(), contentFolder().parent_path() / "second.sqlite"};
  ContentServer second(config);
  const StartOutcome started = second.start("127.0.0.1", port());
  EXPECT_FALSE(started.ok());
  EXPECT_NE(started.error.find("cannot listen on 127.0.0.1:" + std::to_string(port())),
            std::string::npos)
      << started.error;
}

TEST_F(AbuseTest, AddressesInAnswersAreTheOnesAProxyWasAskedBy) {
  auto http = client();
  struct Row {
    const char* situation;
    httplib::Headers headers;
    std::string base;
  } rows[] = {
      {"no proxy", {}, base()},
      {"tls proxy",
       {{"X-Forwarded-Proto", "https"}, {"X-Forwarded-Host", "tv.example"}},
       "https://tv.example"},
      {"proxies appended",
       {{"X-Forwarded-Proto", "https, http"}},
       "https://127.0.0.1:" + std::to_string(port())},
      {"a host that is no host name", {{"X-Forwarded-Host", "evil.example/\"x"}}, base()},
      {"a scheme of its own", {{"X-Forwarded-Proto", "javascript"}}, base()},
  };
  for (const auto& row : rows) {
    auto answer = http->Get("/app/activity/list", row.headers);
    ASSERT_TRUE(answer) << row.situation;
    const nlohmann::json activity = nlohmann::json::parse(answer->body, nullptr, false);
    EXPECT_EQ(activity.value("image", ""), row.base + "/pictures/activity.png") << row.situation;
  }
}

}  // namespace
}  // namespace server
