// The stand-ins for push, analytics and the photo share.
#include <nlohmann/json.hpp>

#include "server_fixture.h"

namespace server {
namespace {

using nlohmann::json;

// The smallest byte run the JPEG check takes: start and end markers.
const std::string kJpeg = "\xFF\xD8\xFF\xE0 picture \xFF\xD9";

class StandinsTest : public ServerTest {
 protected:
  std::string registerToken() {
    auto answer = post("/standin/push/register", "", "application/x-www-form-urlencoded");
    EXPECT_TRUE(answer);
    return json::parse(answer->body)["token"].get<std::string>();
  }
  httplib::Result postPhoto(const std::string& token, const std::string& bytes) {
    // Only the last item has a file name and type, which makes it the file part; the other two are
    // plain text fields.
    httplib::MultipartFormDataItems items{{"access_token", token, "", ""},
                                          {"message", "我的照片 #ZOLBI", "", ""},
                                          {"source", bytes, "uploadphoto.jpg", "image/jpeg"}};
    return client()->Post("/standin/share/photos", items);
  }
  std::string logIn() {
    auto answer = post("/standin/share/login", "app_id=1&permissions=publish_actions",
                       "application/x-www-form-urlencoded");
    auto value = json::parse(answer->body);
    // Empty when the answer carries no access_token, as a cancelled or failed login may not.
    return value.value("access_token", "");
  }
};

TEST_F(StandinsTest, APushGoesToEveryTokenOnceAndUnknownTokensAreRefused) {
  std::string first = registerToken(), second = registerToken();
  EXPECT_NE(first, second);
  postForm("/app/device/save", {{"type", "android"}, {"token", "device-token"}});
  EXPECT_EQ(json::parse(post("/admin/api/push", R"({"title":"好消息","message":"新影片來了"})",
                             "application/json")
                            ->body)["queued"],
            3);
  for (const auto& token : {first, second, std::string("device-token")}) {
    auto notifications = json::parse(get("/standin/push/poll?token=" + token)->body);
    ASSERT_EQ(notifications.size(), 1u) << token;
    EXPECT_EQ(notifications[0]["message"], "新影片來了");
    // The first poll took the notification away, so a second one finds nothing.
    EXPECT_EQ(get("/standin/push/poll?token=" + token)->body, "[]");
  }
  EXPECT_EQ(get("/standin/push/poll?token=nobody")->status, 404);
}

TEST_F(StandinsTest, AnalyticsEventsAreKeptInOrder) {
  for (const char* name : {"【APP】啟動", "【首頁】【廣告】好好喝牛奶【顯示】"}) {
    auto answer = postForm("/standin/analytics/event", {{"name", name}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
  }
  // The empty name is refused, and the count of 2 below shows that it was not kept either.
  EXPECT_EQ(postForm("/standin/analytics/event", {{"name", ""}})->status, 400);
  auto events = json::parse(get("/admin/api/analytics")->body);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "【APP】啟動");
  EXPECT_EQ(events[1]["name"], "【首頁】【廣告】好好喝牛奶【顯示】");
}

TEST_F(StandinsTest, TheShareLoginAnswersAsTheOperatorSet) {
  struct Row {
    const char* outcome;
    int status;
    const char* result;
  } rows[] = {{"cancel", 200, "cancelled"}, {"error", 500, ""}, {"accept", 200, "accepted"}};
  for (const auto& row : rows) {
    json setting{{"outcome", row.outcome}};
    ASSERT_EQ(post("/admin/api/share-login", setting.dump(), "application/json")->status, 200);
    auto answer = post("/standin/share/login", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, row.status) << row.outcome;
    // The default stands in for a missing result, so the error row passes with no result field in
    // its answer.
    EXPECT_EQ(json::parse(answer->body).value("result", ""), row.result) << row.outcome;
  }
}

TEST_F(StandinsTest, TheTesterChoiceSentWithTheLoginOverridesTheSwitch) {
  ASSERT_EQ(post("/admin/api/share-login", R"({"outcome":"error"})", "application/json")->status,
            200);
  auto answer =
      post("/standin/share/login", "app_id=1&outcome=cancel", "application/x-www-form-urlencoded");
  ASSERT_TRUE(answer);
  EXPECT_EQ(json::parse(answer->body).value("result", ""), "cancelled");
}

TEST_F(StandinsTest, ThePhotoPostAnswersAsTheOperatorSet) {
  struct Row {
    const char* answer;
    int status;
    bool postId;
    std::size_t stored;  // photos stored after the post
  } rows[] = {{"no-post-id", 200, false, 1}, {"error", 500, false, 1}, {"post_id", 200, true, 2}};
  // The photos add up over the rows. The first post is stored though its answer has no post_id,
  // the failed one leaves the count at 1, and the last makes it 2.
  for (const auto& row : rows) {
    json setting{{"answer", row.answer}};
    ASSERT_EQ(post("/admin/api/share-post", setting.dump(), "application/json")->status, 200);
    // Logs in anew for each row, with the login switch left at its starting state, so only the
    // photo setting changes.
    auto answer = postPhoto(logIn(), kJpeg);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, row.status) << row.answer;
    EXPECT_EQ(json::parse(answer->body).contains("post_id"), row.postId) << row.answer;
    EXPECT_EQ(server_->sharedPhotos().size(), row.stored) << row.answer;
  }
}

TEST_F(StandinsTest, APhotoPostStoresAJpegWithItsCaption) {
  auto answer = postPhoto(logIn(), kJpeg);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200) << answer->body;
  auto posted = json::parse(answer->body);
  EXPECT_TRUE(posted.contains("post_id"));
  auto photos = server_->sharedPhotos();
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0].caption, "我的照片 #ZOLBI");
  // This field is the size of the photo; its content is fetched separately below.
  EXPECT_EQ(photos[0].bytes, std::int64_t(kJpeg.size()));
  // The stored photo is found under the post_id from the answer, which ties the answer to the
  // right picture.
  auto stored = get("/admin/api/photos/" + posted["post_id"].get<std::string>() + ".jpg");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->body, kJpeg);
}

TEST_F(StandinsTest, PhotoPostsThatAreNotLoggedInNotJpegOrTooLargeAreRefused) {
  std::string token = logIn();
  struct Row {
    const char* situation;
    std::string token;
    std::string bytes;
    // Each row breaks one condition. The cut JPEG lacks the last byte of its end marker. The large
    // one has both markers and a valid token, so only its size, 5 MiB plus 5 marker bytes, can be
    // the reason for 413.
    int status;
  } rows[] = {
      {"no login", "made-up", kJpeg, 401},
      {"png", token, "\x89PNG\r\n\x1A\n", 415},
      {"cut jpeg", token, kJpeg.substr(0, kJpeg.size() - 1), 415},
      {"over 5 MB", token, "\xFF\xD8\xFF" + std::string(5 * 1024 * 1024, 'x') + "\xFF\xD9", 413},
  };
  for (const auto& row : rows) {
    auto answer = postPhoto(row.token, row.bytes);
    ASSERT_TRUE(answer) << row.situation;
    EXPECT_EQ(answer->status, row.status) << row.situation;
    EXPECT_FALSE(json::parse(answer->body, nullptr, false).contains("post_id")) << row.situation;
  }
  // The refusals must also leave nothing behind in the store.
  EXPECT_TRUE(server_->sharedPhotos().empty());
}

}  // namespace
}  // namespace server
