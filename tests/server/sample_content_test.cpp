// The sample content shipped with the server shows every feature on whatever day it runs:
// complete documents, a quiz event open now, and every address, link and picture answering.
#include <nlohmann/json.hpp>

#include <regex>
#include <set>

#include "server/time_text.h"
#include "server_fixture.h"

namespace server {
namespace {

using nlohmann::json;

class SampleContentTest : public ::testing::TestWithParam<WallSeconds> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("zolbi-sample-test-" + std::to_string(std::random_device()()));
    ServerConfig config{
        sampleContentFolder(), folder_ / "server.sqlite", {generatedContentFolder()}, [] {
          return GetParam();
        }};
    server_ = std::make_unique<ContentServer>(config);
    auto started = server_->start();
    ASSERT_TRUE(started.ok()) << started.error;
    http_ = std::make_unique<httplib::Client>("127.0.0.1", started.port);
    base_ = "http://127.0.0.1:" + std::to_string(started.port);
  }
  void TearDown() override {
    server_.reset();
    std::filesystem::remove_all(folder_);
  }

  json document(const std::string& path) {
    auto answer = http_->Get(path);
    EXPECT_TRUE(answer) << path;
    return answer ? json::parse(answer->body, nullptr, false) : json();
  }

  // Every address must point back at this server and answer; pictures are remembered with
  // the frame layout they must have.
  void expectServed(const std::string& address, int width = 0, int height = 0) {
    ASSERT_TRUE(address.starts_with(base_ + "/")) << address;
    addresses_.insert(address.substr(base_.size()));
    if (width) sizes_[address.substr(base_.size())] = {width, height};
  }

  // Reads every document, checks it is complete and notes the addresses it gives.
  void collectAddresses();

  std::filesystem::path folder_;
  std::unique_ptr<ContentServer> server_;
  std::unique_ptr<httplib::Client> http_;
  std::string base_;
  std::set<std::string> addresses_;
  std::map<std::string, std::pair<int, int>> sizes_;
};

// Width and height of a PNG from its header.
std::pair<int, int> pngSize(const std::string& bytes) {
  if (bytes.size() < 24 || !bytes.starts_with("\x89PNG")) return {0, 0};
  auto number = [&](std::size_t at) {
    return (std::uint8_t(bytes[at]) << 24) | (std::uint8_t(bytes[at + 1]) << 16) |
           (std::uint8_t(bytes[at + 2]) << 8) | std::uint8_t(bytes[at + 3]);
  };
  return {int(number(16)), int(number(20))};
}

void SampleContentTest::collectAddresses() {
  auto versions = document("/app/dataversion/list");
  EXPECT_TRUE(versions.contains("activity_version") && versions.contains("news_version"));

  auto quiz = document("/app/checkIn/content");
  for (const char* field : {"title", "message", "name", "description", "answer"}) {
    EXPECT_TRUE(quiz.contains(field)) << field;
  }
  for (const char* field : {"image_1", "image_2", "image_3", "image_4"}) {
    expectServed(quiz.value(field, ""), 520, 260);
  }
  auto start = readTaipeiTimeText(quiz.value("start_time", ""));
  auto end = readTaipeiTimeText(quiz.value("end_time", ""));
  ASSERT_TRUE(start && end);
  EXPECT_LE(*start, GetParam());
  EXPECT_GT(*end, GetParam());

  auto activity = document("/app/activity/list");
  EXPECT_TRUE(activity.contains("name") && activity.contains("end_time"));
  expectServed(activity.value("image", ""), 400, 200);
  expectServed(activity.value("url", ""));

  for (const char* type : {"index", "checkIn", "video", "news"}) {
    auto ad = document(std::string("/app/ad/page?type=") + type);
    EXPECT_TRUE(ad.contains("title")) << type;
    expectServed(ad.value("url", ""));
  }
  expectServed(base_ + "/news/list");

  auto first = document("/app/video/first/list");
  ASSERT_FALSE(first.empty());
  for (const auto& series : first) {
    expectServed(series.value("image", ""), 520, 260);
    auto second = document("/app/video/second/list?id=" + series.value("id", ""));
    ASSERT_FALSE(second.empty()) << series;
    for (const auto& season : second) {
      expectServed(season.value("image", ""), 520, 260);
      auto third = document("/app/video/third/list?id=" + season.value("id", ""));
      ASSERT_FALSE(third.empty()) << season;
      for (const auto& video : third) {
        EXPECT_TRUE(video.contains("name"));
        expectServed(video.value("image", ""), 520, 260);
        expectServed(video.value("url", ""));
      }
    }
  }
}

TEST_P(SampleContentTest, EveryFeatureHasCompleteContent) {
  collectAddresses();
}

// The channel's normal state: the play button follows the schedule, as it does for a child.
TEST_P(SampleContentTest, TheAppsTestModeIsOff) {
  EXPECT_EQ(document("/app/dataversion/list")["mode"], "F");
}

TEST_P(SampleContentTest, EveryAddressLinkAndPictureAnswers) {
  ASSERT_NO_FATAL_FAILURE(collectAddresses());
  // Without the drawing kit in the build no pictures are drawn; the rest is still checked.
  bool picturesDrawn = std::filesystem::exists(generatedContentFolder() / "pictures.stamp");
  std::vector<std::string> toVisit(addresses_.begin(), addresses_.end());
  std::set<std::string> visited;
  static const std::regex kLink(R"re((?:href|src)="([^"]+)")re");
  while (!toVisit.empty()) {
    std::string path = toVisit.back();
    toVisit.pop_back();
    if (!visited.insert(path).second) continue;
    if (path.starts_with("/pictures/") && !picturesDrawn) continue;
    auto answer = http_->Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 200) << path;
    if (auto size = sizes_.find(path); size != sizes_.end()) {
      EXPECT_EQ(pngSize(answer->body), size->second) << path;
    }
    if (!answer->get_header_value("Content-Type").starts_with("text/html")) continue;
    EXPECT_EQ(answer->body.find("<script"), std::string::npos) << path;
    std::string folder = path.substr(0, path.rfind('/') + 1);
    for (std::sregex_iterator link(answer->body.begin(), answer->body.end(), kLink), done;
         link != done; ++link) {
      std::string target = (*link)[1];
      toVisit.push_back(target.starts_with('/') ? target : folder + target);
    }
  }
}

// Any day serves an open quiz: midday, just after and just before Taipei midnight.
INSTANTIATE_TEST_SUITE_P(AnyDay, SampleContentTest,
                         ::testing::Values(kFixtureNow + 12 * 3600, kFixtureToday,
                                           kFixtureToday + 86400 - 1));

}  // namespace
}  // namespace server
