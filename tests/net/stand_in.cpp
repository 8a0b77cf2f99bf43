/*
 * Builds a self-contained content server: the constructor makes a unique temporary folder, fills
 * its content subfolder with JSON documents and generated pictures, then starts a server over it
 * on a loopback port. The database lies beside the content subfolder, so one recursive delete
 * clears both. Content is written before the server starts, and the destructor undoes this in
 * reverse, server first and folder last.
 */
#include "tests/net/stand_in.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "tests/net/png_bytes.h"

namespace nettest {

namespace {

const char* const kDataVersion = R"({"activity_version": 3, "news_version": 5, "mode": "T"})";
const char* const kCheckIn = R"({
  "title": "下個打卡活動時間為：", "message": "三月十日開放",
  "name": "春天猜一猜", "description": "哪一個是春天的花？",
  "image_1": "/pictures/q1.png", "image_2": "/pictures/q2.png",
  "image_3": "/pictures/q3.png", "image_4": "/pictures/q4.png",
  "answer": "3", "start_time": "2024-03-01T10:00:00", "end_time": "2024-03-08T10:00:00Z"})";
const char* const kActivity = R"({"name": "彩虹派對", "image": "/pictures/activity.png",
  "url": "/pages/activity.html", "end_time": "2030-12-31T23:59:59"})";
const char* const kAds = R"({"index": {"url": "/banners/index.html", "title": "好好喝牛奶",
  "ad_version": "2"}, "checkIn": {}})";
const char* const kVideos = R"({
  "first": [{"id": "1", "name": "唱唱跳跳", "image": "/pictures/v1.png"},
            {"id": 2, "name": "故事時間", "image": "/pictures/v2.png"}],
  "second": {"1": [{"id": "11", "name": "第一季", "image": "/pictures/v11.png"}], "2": []},
  "third": {"12": [{"name": "第一集", "image": "/pictures/v1.png", "url": "/pages/v1.html"},
                   {"name": "第二集", "image": "/pictures/v2.png", "url": "/pages/v2.html"},
                   {"name": "第三集", "image": "/pictures/v11.png", "url": "/pages/v3.html"}]}})";

// mkdtemp overwrites the six X characters in place and creates the folder, which is why the
// pattern is a mutable string and is itself the result.
std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zolbi-standin-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  return pattern;
}

}  // namespace

StandIn::StandIn() : folder_(freshFolder()) {
  writeContent("dataversion.json", kDataVersion);
  writeContent("checkin.json", kCheckIn);
  writeContent("activity.json", kActivity);
  writeContent("ads.json", kAds);
  writeContent("videos.json", kVideos);
  writeContent("pictures/activity.png", pngBytes(400, 200));
  for (const char* name : {"q1", "q2", "q3", "q4", "v1", "v2", "v11"}) {
    writeContent(std::string("pictures/") + name + ".png", pngBytes(520, 260));
  }
  writeContent("pictures/tiny.png", pngBytes(8, 8));
  writeContent("pictures/text.png", "<html>not a picture</html>");
  server_ = std::make_unique<server::ContentServer>(server::ServerConfig{
      .contentFolder = folder_ / "content", .databaseFile = folder_ / "server.sqlite", .clock = [] {
        return kServerNow;
      }});
  const server::StartOutcome started = server_->start("127.0.0.1", 0);
  if (!started.ok()) throw std::runtime_error("the stand-in did not start: " + started.error);
  port_ = started.port;
}

StandIn::~StandIn() {
  // The server goes first because its database lies inside the folder. The error_code overload
  // keeps a failed delete from throwing out of the destructor.
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void StandIn::writeContent(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = folder_ / "content" / name;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the write is finished before the
  // time is set below. The constructor makes 15 writes, so a test's first own write is stamped 16
  // seconds ahead.
  std::ofstream(path, std::ios::binary) << bytes;
  // A later time than any before, so the change is seen whatever the clock's resolution.
  const auto later =
      std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++writes_);
  std::filesystem::last_write_time(path, later);
}

}  // namespace nettest
