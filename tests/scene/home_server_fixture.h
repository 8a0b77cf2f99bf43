// The content server stand-in in-process on a loopback port, with a content folder written by
// the test, for scene tests of the screens that talk to the server.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/canvas.h"
#include "scratch_folder.h"
#include "server/content_server.h"

namespace app::testing {

// Which content the server serves: a folder the test writes, or the sample content shipped with
// the server and the build's pictures for it (never to be written by a test).
enum class Content { writtenByTheTest, sample };

class ContentServerFixture {
 public:
  explicit ContentServerFixture(std::int64_t serverUtc,
                                Content content = Content::writtenByTheTest) {
    folder_ = scratchFolder("zolbi-content-");
    std::filesystem::create_directories(folder_ / "content/pictures");
    std::filesystem::create_directories(folder_ / "content/news");
    const bool sample = content == Content::sample;
    server_ = std::make_unique<server::ContentServer>(server::ServerConfig{
        .contentFolder = sample ? server::sampleContentFolder() : folder_ / "content",
        .databaseFile = folder_ / "server.db",
        .extraFolders = sample ? std::vector{server::generatedContentFolder()}
                               : std::vector<std::filesystem::path>{},
        .clock = [serverUtc] { return serverUtc; }});
  }
  ~ContentServerFixture() {
    server_.reset();
    unsetenv("ZOLBI_SERVER_URL");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / "content" / name, std::ios::binary) << text;
  }
  // A plain picture of the given size in the content's pictures folder.
  void writePicture(const std::string& name, int width, int height) {
    platform::render::Canvas canvas(width, height);
    for (auto& pixel : canvas.pixels) pixel = 0xff3366ccu;
    platform::render::writePng(canvas, folder_ / "content/pictures" / name);
  }

  // Starts listening and points the app (started afterwards) at the server.
  void start() {
    const auto started = server_->start();
    ASSERT_TRUE(started.ok()) << started.error;
    url_ = "http://127.0.0.1:" + std::to_string(started.port);
    setenv("ZOLBI_SERVER_URL", url_.c_str(), 1);
  }
  server::ContentServer& server() { return *server_; }
  const std::string& url() const { return url_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<server::ContentServer> server_;
  std::string url_;
};

}  // namespace app::testing
