// The fixture server of the server tests.
#include "server_fixture.h"

#include <fstream>
#include <random>

namespace server {

// Gives each test a server of its own: SetUp copies the fixture content into a new temporary
// folder, starts a ContentServer on it and notes the port, and TearDown undoes this. The request
// helpers all go through client(), which makes a new client per call, so no open connection or
// timeout carries over.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  auto encode = [](const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a byte such as 0xE7 could be negative as plain char, which isalnum must
    // not be given and which would spoil the index into kHex.
    for (unsigned char c : text) {
      if (std::isalnum(c) && c < 0x80) {
        out += char(c);
      } else if (c == '*' || c == '-' || c == '.' || c == '_') {
        out += char(c);
      } else if (c == ' ') {
        out += '+';
      } else {
        out += '%';
        // For 0xE7 the high half is 14, "E", and the low half 7, giving %E7.
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
    return out;
  };
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += encode(name) + "=" + encode(value);
  }
  return body;
}

void ServerTest::SetUp() {
  std::random_device random;
  folder_ = std::filesystem::temp_directory_path() /
            ("zolbi-server-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(folder_);
  std::filesystem::copy(ZOLBI_SERVER_FIXTURES "/content", contentFolder(),
                        std::filesystem::copy_options::recursive);
  ServerConfig config{contentFolder(), folder_ / "server.sqlite", {folder_ / "extra"}, [this] {
                        return now_.load();
                      }};
  server_ = std::make_unique<ContentServer>(config);
  // Port 0 lets the system pick a free one, so test runs side by side do not collide.
  auto started = server_->start("127.0.0.1", 0);
  ASSERT_TRUE(started.ok()) << started.error;
  port_ = started.port;
}

void ServerTest::TearDown() {
  // The server goes before the folder, which holds its database, and before now_, which its clock
  // callback reads.
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ServerTest::writeContent(const std::string& name, const std::string& text) {
  std::filesystem::path path = contentFolder() / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  // The file is closed by now, so nothing resets the time set here. The first write is stamped one
  // second ahead, the second two.
  auto later = std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++writes_);
  std::filesystem::last_write_time(path, later);
}

std::unique_ptr<httplib::Client> ServerTest::client(int readTimeoutMs) {
  auto http = std::make_unique<httplib::Client>("127.0.0.1", port_);
  http->set_read_timeout(std::chrono::milliseconds(readTimeoutMs));
  return http;
}

httplib::Result ServerTest::get(const std::string& path) {
  return client()->Get(path);
}

httplib::Result ServerTest::post(const std::string& path, const std::string& body,
                                 const std::string& type) {
  return client()->Post(path, body, type);
}

httplib::Result ServerTest::postForm(
    const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) {
  return post(path, formEncode(fields), "application/x-www-form-urlencoded");
}

}  // namespace server
