// The app's endpoints answered from the fixture content over loopback.
#include <nlohmann/json.hpp>

#include "server/time_text.h"
#include "server_fixture.h"

namespace server {
namespace {

using nlohmann::json;

// Requests the app's JSON and page addresses from a server running on fixture content and compares
// status, type and body with literal expectations. Each test has its own server and content copy
// from ServerTest, so it may delete files or move the clock without disturbing the others.
// Requests mostly go through get(); the two tests that send their own Host header take a client
// from client() instead. Expected addresses are built with base(), because the port is only known
// once the server has started.
class AppEndpointsTest : public ServerTest {};

TEST_F(AppEndpointsTest, DocumentsCarryTheirFieldsWithTimesAndAddressesFilledIn) {
  struct Row {
    const char* path;
    // Compared as parsed values, so key order and spacing do not matter, while the order of array
    // entries does.
    json expected;
  } rows[] = {
      {"/app/dataversion/list", {{"activity_version", 3}, {"news_version", 5}, {"mode", "T"}}},
      {"/app/checkIn/content",
       {{"title", "下個打卡活動時間為："},
        {"message", "三月十日開放"},
        {"name", "春天猜一猜"},
        {"description", "哪一個是春天的花？"},
        {"image_1", base() + "/pictures/q1.png"},
        {"image_2", base() + "/pictures/q2.png"},
        {"image_3", base() + "/pictures/q3.png"},
        {"image_4", "http://pictures.example/q4.png"},
        {"answer", "3"},
        {"start_time", "2024-02-29T00:00:00"},
        {"end_time", "2024-03-08T00:30:00"}}},
      {"/app/activity/list",
       {{"name", "彩虹派對"},
        {"image", base() + "/pictures/activity.png"},
        {"url", base() + "/pages/activity.html"},
        {"end_time", "2030-12-31T23:59:59"}}},
      {"/app/ad/page?type=index",
       {{"url", base() + "/banners/index.html"}, {"title", "好好喝牛奶"}, {"ad_version", "2"}}},
      {"/app/video/first/list",
       json::array({{{"id", "1"}, {"name", "唱唱跳跳"}, {"image", base() + "/pictures/v1.png"}},
                    {{"id", "2"}, {"name", "故事時間"}, {"image", base() + "/pictures/v2.png"}}})},
      {"/app/video/second/list?id=1",
       json::array({{{"id", "11"}, {"name", "第一季"}, {"image", base() + "/pictures/v11.png"}}})},
      {"/app/video/third/list?id=11", json::array({{{"name", "第一集"},
                                                    {"image", base() + "/pictures/v111.png"},
                                                    {"url", base() + "/pages/v111.html"}}})},
  };
  for (const auto& row : rows) {
    auto answer = get(row.path);
    ASSERT_TRUE(answer) << row.path;
    EXPECT_EQ(answer->status, 200) << row.path;
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json; charset=utf-8");
    // Parsing without exceptions turns a bad body into a discarded value, which equals no expected
    // document, so the row fails with its path instead of ending the test with a throw.
    EXPECT_EQ(json::parse(answer->body, nullptr, false), row.expected) << row.path;
  }
}

// Object endpoints fall back to "{}" and list endpoints to "[]". For the lists, id 2 is a known
// series with nothing below it, 99 is unknown, and id 1 at the third level is a series where a
// season such as 11 is wanted.
TEST_F(AppEndpointsTest, NothingToShowIsAnsweredWithTheExactEmptyTexts) {
  struct Row {
    const char* path;
    // Compared as text, so "{ }" or "null" would fail.
    const char* expected;
  } rows[] = {
      {"/app/ad/page?type=news", "{}"},
      {"/app/ad/page?type=checkIn", "{}"},
      {"/app/ad/page", "{}"},
      {"/app/ad/page?type=../ads", "{}"},
      {"/app/video/second/list?id=2", "[]"},
      {"/app/video/second/list?id=99", "[]"},
      {"/app/video/second/list", "[]"},
      {"/app/video/third/list?id=1", "[]"},
  };
  for (const auto& row : rows) {
    auto answer = get(row.path);
    ASSERT_TRUE(answer) << row.path;
    EXPECT_EQ(answer->body, row.expected) << row.path;
  }
}

TEST_F(AppEndpointsTest, MissingDocumentsAnswerEmpty) {
  for (const char* name : {"dataversion.json", "checkin.json", "activity.json", "videos.json"}) {
    std::filesystem::remove(contentFolder() / name);
  }
  EXPECT_EQ(get("/app/dataversion/list")->body, "{}");
  EXPECT_EQ(get("/app/checkIn/content")->body, "{}");
  EXPECT_EQ(get("/app/activity/list")->body, "{}");
  EXPECT_EQ(get("/app/video/first/list")->body, "[]");
}

TEST_F(AppEndpointsTest, PictureAddressesFollowTheHostTheClientNamed) {
  auto http = client();
  auto answer = http->Get("/app/activity/list", {{"Host", "localhost:4321"}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(json::parse(answer->body)["image"], "http://localhost:4321/pictures/activity.png");
}

TEST_F(AppEndpointsTest, AHostHeaderThatIsNoHostNameFallsBackToTheServersAddress) {
  auto http = client();
  for (const char* host : {"evil\"><script>", "a b", "", "host:port", "[::1"}) {
    auto answer = http->Get("/app/activity/list", {{"Host", host}});
    ASSERT_TRUE(answer) << host;
    EXPECT_EQ(json::parse(answer->body)["image"], base() + "/pictures/activity.png") << host;
  }
}

TEST_F(AppEndpointsTest, RelativeTimesFollowTheServersClock) {
  // The server's clock callback reads now_ whenever it is called, so a running server sees the
  // move.
  now_ = kFixtureNow + 86400;
  auto event = json::parse(get("/app/checkIn/content")->body);
  // The clock now reads 2024-03-02 00:30, and the start is midnight of the day before. The end
  // keeps the time of day: seven days on, to the second.
  EXPECT_EQ(event["start_time"], "2024-03-01T00:00:00");
  EXPECT_EQ(readTaipeiTimeText(event["end_time"].get<std::string>()), now_ + 7 * 86400);
}

TEST_F(AppEndpointsTest, TheNewsPageAndItsLinkedPagesAreServed) {
  auto list = get("/news/list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_EQ(list->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(list->body.find("spring.html"), std::string::npos);
  auto article = get("/news/spring.html");
  ASSERT_TRUE(article);
  EXPECT_NE(article->body.find("春天來了！"), std::string::npos);
}

}  // namespace
}  // namespace server
