// The operator's controls: reachable from this machine only, and each doing what it says.
#include <nlohmann/json.hpp>

#include "server/internal/http_helpers.h"
#include "server/time_text.h"
#include "server_fixture.h"

namespace server {
namespace {

using nlohmann::json;

// Each test talks to a running server over HTTP in two steps: it changes something through
// /admin/api or /admin/form, then reads the app's own documents or pages to see whether the change
// took effect. Actions that should succeed go through action(), which insists on status 200, while
// refusals are posted directly so their status can be checked. Expected times are exact because
// the fixture's clock supplies them. The address checks at the start need no server and call the
// helper functions themselves.
class AdminTest : public ServerTest {
 protected:
  json action(const std::string& name, const json& arguments = json::object()) {
    auto answer = post("/admin/api/" + name, arguments.dump(), "application/json");
    EXPECT_TRUE(answer) << name;
    if (!answer) return json();
    EXPECT_EQ(answer->status, 200) << name << ": " << answer->body;
    return json::parse(answer->body, nullptr, false);
  }
  json served(const char* path) { return json::parse(get(path)->body, nullptr, false); }
};

TEST(AdminPeers, OnlyThisMachineCounts) {
  struct Row {
    const char* address;
    bool loopback;
  } rows[] = {
      {"127.0.0.1", true},   {"127.8.9.10", true},
      {"::1", true},         {"::ffff:127.0.0.1", true},
      {"10.0.0.1", false},   {"::ffff:192.168.1.2", false},
      {"", false},           {"127.evil.example", false},
      {"1127.0.0.1", false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(isLoopbackAddress(row.address), row.loopback) << row.address;
  // A Host header may carry a port, and an IPv6 address stands in brackets there, so both have to
  // be taken off before comparing. The last name begins with a complete loopback address and must
  // still be refused.
  EXPECT_TRUE(isLoopbackHost("localhost:8080"));
  EXPECT_TRUE(isLoopbackHost("[::1]:8080"));
  EXPECT_FALSE(isLoopbackHost("evil.example:8080"));
  EXPECT_FALSE(isLoopbackHost("127.0.0.1.evil.example"));
}

// A connection from this machine is not enough, because a browser here can be led by a foreign
// page or host name. Reading the page and changing state are held to the same rule. The plain row
// shows that a JSON post with no Origin is accepted, unlike the form posts of the next test.
TEST_F(AdminTest, RefusesRequestsNamingAnotherHostOrComingFromAnotherSite) {
  auto http = client();
  struct Row {
    const char* situation;
    httplib::Headers headers;
    int status;
  } rows[] = {
      {"plain", {}, 200},
      {"same origin", {{"Origin", base()}}, 200},
      {"other host name", {{"Host", "evil.example"}}, 403},
      {"other site's page", {{"Origin", "http://evil.example"}}, 403},
      {"opaque origin", {{"Origin", "null"}}, 403},
  };
  for (const auto& row : rows) {
    auto page = http->Get("/admin", row.headers);
    auto change = http->Post("/admin/api/reset", row.headers, "", "application/json");
    ASSERT_TRUE(page && change) << row.situation;
    EXPECT_EQ(page->status, row.status) << row.situation;
    EXPECT_EQ(change->status, row.status) << row.situation;
  }
}

// Any page may send a form here; only one from the operator's own page is carried out, and no
// page may frame the operator's.
TEST_F(AdminTest, AFormPostActsOnlyFromTheOperatorsOwnPage) {
  auto http = client();
  const std::string form = "application/x-www-form-urlencoded";
  // A form post must show where it came from. The referer that begins as ours is base() with
  // ".evil.example/" appended, which a bare prefix comparison would accept. In the row with both
  // headers the foreign Origin decides, although the Referer is the operator's page.
  struct Row {
    const char* situation;
    httplib::Headers headers;
    std::string type;
    bool acts;
  } rows[] = {
      {"neither origin nor referer", {}, form, false},
      {"own page as referer", {{"Referer", base() + "/admin"}}, form, true},
      {"own origin", {{"Origin", base()}}, form, true},
      {"other site as referer", {{"Referer", "http://evil.example/admin"}}, form, false},
      {"referer a name that begins as ours", {{"Referer", base() + ".evil.example/"}}, form, false},
      {"other origin, own referer",
       {{"Origin", "http://evil.example"}, {"Referer", base() + "/admin"}},
       form,
       false},
      {"multipart without either", {}, "multipart/form-data; boundary=x", false},
      {"plain text without either", {}, "text/plain", false},
  };
  for (const auto& row : rows) {
    // Test mode is switched on again for each row, so an "F" afterwards can only come from this
    // row's post. Without it, a refused row following one that acted would still read "F".
    action("test-mode", {{"on", true}});
    auto answer = http->Post("/admin/form/test-mode", row.headers, "on=false", row.type);
    ASSERT_TRUE(answer) << row.situation;
    EXPECT_EQ(answer->status, row.acts ? 303 : 403) << row.situation;
    EXPECT_EQ(served("/app/dataversion/list")["mode"], row.acts ? "F" : "T") << row.situation;
  }
  auto page = get("/admin");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->get_header_value("X-Frame-Options"), "DENY");
  EXPECT_EQ(page->get_header_value("Content-Security-Policy"), "frame-ancestors 'none'");
}

TEST_F(AdminTest, TestModeSwitchesTheServedMode) {
  action("test-mode", {{"on", false}});
  EXPECT_EQ(served("/app/dataversion/list")["mode"], "F");
  // The switch is accepted as the text "true" as well as a JSON boolean, since form fields arrive
  // as text.
  action("test-mode", {{"on", "true"}});
  EXPECT_EQ(served("/app/dataversion/list")["mode"], "T");
}

TEST_F(AdminTest, ANewQuizEventOpensNowWithANewIdentity) {
  // With no times given, the event starts at the clock's 2024-03-01T00:30:00 and ends seven days
  // later, at 2024-03-08T00:30:00. The description and pictures were not named either, and they
  // keep the values of the event before.
  auto result = action("quiz", {{"name", "夏天猜一猜"}, {"answer", "2"}});
  EXPECT_EQ(result["checkIn_id"], kFixtureNow);
  auto event = served("/app/checkIn/content");
  EXPECT_EQ(event["name"], "夏天猜一猜");
  EXPECT_EQ(event["answer"], "2");
  EXPECT_EQ(event["start_time"], taipeiTimeText(kFixtureNow));
  EXPECT_EQ(event["end_time"], taipeiTimeText(kFixtureNow + 7 * 86400));
  EXPECT_EQ(event["description"], "哪一個是春天的花？");
  EXPECT_EQ(event["image_1"], base() + "/pictures/q1.png");

  // The fixture clock has not moved, so the time alone would repeat the identity just given out.
  // The server goes one higher, 1709224201, and the event still counts as new.
  EXPECT_EQ(action("quiz")["checkIn_id"], kFixtureNow + 1);

  // Fixed and relative times can be mixed. "now+2d" is 2024-03-03T00:30:00, later than the fixed
  // start, so the pair passes the rule that an event ends after it starts.
  action("quiz", {{"start_time", "2024-03-02T10:00:00"}, {"end_time", "now+2d"}});
  event = served("/app/checkIn/content");
  EXPECT_EQ(event["start_time"], "2024-03-02T10:00:00");
  EXPECT_EQ(event["end_time"], taipeiTimeText(kFixtureNow + 2 * 86400));
}

TEST_F(AdminTest, BadArgumentsAreRefusedAndChangeNothing) {
  const json versionsBefore = served("/app/dataversion/list");
  // Builds the same delay fault for each row and sets one key: "path" replaces the value already
  // there, the others are added. Rows therefore differ in that key alone.
  auto delayWith = [](const char* key, json value) {
    json fault = {{"path", "/app/checkIn/content"}, {"kind", "delay"}};
    fault[key] = std::move(value);
    return fault;
  };
  // The rows cover unreadable times, ends before starts ("now-1h" is 23:30 the day before), wrong
  // types, unknown keys and unknown choices. Fault paths must match exactly: "checkin" differs
  // from "checkIn" only in case, and a query string is not part of a path. A video list travels as
  // text that must hold an array of objects, so "[1, 2]" and a lone object are both refused.
  for (auto [name, arguments] :
       {std::pair{"quiz", json{{"start_time", "tomorrow"}}},
        std::pair{"quiz",
                  json{{"start_time", "2024-03-02T10:00:00"}, {"end_time", "2024-03-01T10:00:00"}}},
        std::pair{"quiz", json{{"end_time", "now-1h"}}},
        std::pair{"quiz", json{{"answer", 9}}},
        std::pair{"quiz", json{{"answer", "first"}}},
        std::pair{"quiz", json{{"answers", 1}}},
        std::pair{"schedule", json{{"premiere_time", "garbage"}}},
        std::pair{"schedule", json{{"premiere_time", "2024-03-02T18:00:00"},
                                   {"rebroadcast1_time", "2024-03-01T10:00:00"}}},
        std::pair{"schedule", json{{"advertising1_time", "soon"}}},
        std::pair{"schedule", json::array({json{{"on", false}}})},
        std::pair{"fault", delayWith("ms", "abc")},
        std::pair{"fault", delayWith("ms", -5)},
        std::pair{"fault", delayWith("status", 99)},
        std::pair{"fault", delayWith("count", "once")},
        std::pair{"fault", delayWith("path", "/app/checkin/content")},
        std::pair{"fault", delayWith("path", "/app/ad/page?type=home")},
        std::pair{"test-mode", json{{"on", "maybe"}}},
        std::pair{"fault", json{{"path", "/app/checkIn/content"}, {"kind", "explode"}}},
        std::pair{"fault", json{{"path", "/admin"}, {"kind", "stall"}}},
        std::pair{"share-login", json{{"outcome", "later"}}},
        std::pair{"share-post", json{{"answer", "later"}}},
        std::pair{"video-list", json{{"level", "fourth"}, {"list", "[]"}}},
        std::pair{"video-list", json{{"level", "second"}, {"list", "[]"}}},
        std::pair{"video-list", json{{"level", "first"}, {"list", "[1, 2]"}}},
        std::pair{"video-list", json{{"level", "first"}, {"list", "{\"id\": 1}"}}}}) {
    auto answer = post(std::string("/admin/api/") + name, arguments.dump(), "application/json");
    ASSERT_TRUE(answer) << name;
    EXPECT_EQ(answer->status, 400) << name;
  }
  // An action that does not exist answers 404, which keeps it apart from the 400 for bad
  // arguments.
  EXPECT_EQ(post("/admin/api/launch", "{}", "application/json")->status, 404);
  // JSON sent as a form (from the operator's own page) is one field named by the whole text,
  // which no action takes.
  EXPECT_EQ(client()
                ->Post("/admin/api/schedule", {{"Referer", base() + "/admin"}}, R"({"on": false})",
                       "application/x-www-form-urlencoded")
                ->status,
            400);
  // The whole document is compared, so a version number moved by a refused change would show as
  // well.
  EXPECT_EQ(served("/app/dataversion/list"), versionsBefore);
  EXPECT_EQ(served("/app/checkIn/content")["start_time"], "2024-02-29T00:00:00");
  EXPECT_TRUE(server_->faults().empty());
  EXPECT_EQ(served("/app/video/first/list").size(), 2u);
}

TEST_F(AdminTest, AVideoListIsReplacedWholeAndAnEmptyOneAnswersTheEmptyText) {
  // The outer braces list the array's elements, the next pair makes the one object, and the
  // innermost are its fields. With one level fewer, the result would be an array of name and value
  // pairs.
  const json added = json::array(
      {{{"name", "第二集"}, {"image", "/pictures/v112.png"}, {"url", "/videos/11_2.html"}}});
  action("video-list", {{"level", "third"}, {"id", "11"}, {"list", added.dump()}});
  auto third = served("/app/video/third/list?id=11");
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0]["name"], "第二集");
  EXPECT_EQ(third[0]["url"], base() + "/videos/11_2.html");
  // The page of the new video is there at once, under the names of the entries above it.
  auto page = get("/videos/11_2.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<title>第二集</title>"), std::string::npos);
  EXPECT_NE(page->body.find("唱唱跳跳・第二集"), std::string::npos);
  EXPECT_NE(page->body.find("一起看第一季！"), std::string::npos);

  // Emptying the first level leaves the second level's list for id 1 in place, so the levels are
  // replaced independently.
  action("video-list", {{"level", "first"}, {"list", "[]"}});
  EXPECT_EQ(get("/app/video/first/list")->body, "[]");
  EXPECT_EQ(served("/app/video/second/list?id=1").size(), 1u);
  action("reset");
  EXPECT_EQ(served("/app/video/first/list").size(), 2u);
}

TEST_F(AdminTest, VideoPagesExistOnlyForListedVideosAndShowTheirNamesAsText) {
  action("video-list",
         {{"level", "third"},
          {"id", "11"},
          {"list",
           json::array(
               {{{"name", "<b>大野狼</b>"}, {"image", "/p.png"}, {"url", "/videos/wolf.html"}}})
               .dump()}});
  auto page = get("/videos/wolf.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  // This searches the whole page, so the page's own markup must not use a bare <b> either.
  EXPECT_EQ(page->body.find("<b>"), std::string::npos);
  EXPECT_NE(page->body.find("&lt;b&gt;大野狼"), std::string::npos);
  EXPECT_EQ(get("/videos/11_9.html")->status, 404);
}

TEST_F(AdminTest, NewsVersionAndActivityChangesMoveTheVersionsOn) {
  // The fixture's news version is 5, and each call adds one. The activity change further down
  // raises only its own version and keeps the picture it was not given.
  EXPECT_EQ(action("news-version")["news_version"], 6);
  EXPECT_EQ(action("news-version")["news_version"], 7);
  action("activity", {{"name", "星星晚會"}, {"url", "/pages/stars.html"}});
  auto versions = served("/app/dataversion/list");
  EXPECT_EQ(versions["news_version"], 7);
  EXPECT_EQ(versions["activity_version"], 4);
  auto activity = served("/app/activity/list");
  EXPECT_EQ(activity["name"], "星星晚會");
  EXPECT_EQ(activity["url"], base() + "/pages/stars.html");
  EXPECT_EQ(activity["image"], base() + "/pictures/activity.png");
  action("activity-remove");
  EXPECT_EQ(get("/app/activity/list")->body, "{}");
}

TEST_F(AdminTest, ResetRestoresTheFolderContent) {
  auto before = get("/app/dataversion/list")->body;
  action("news-version");
  action("test-mode", {{"on", false}});
  action("activity-remove");
  // The fault sits on the path read at the end, so the last check fails if reset restores the
  // activity but leaves the fault armed.
  action("fault", {{"path", "/app/activity/list"}, {"kind", "html"}});
  action("reset");
  EXPECT_EQ(get("/app/dataversion/list")->body, before);
  EXPECT_EQ(served("/app/activity/list")["name"], "彩虹派對");
}

TEST_F(AdminTest, ListsShowWhatWasStored) {
  postForm("/app/gift/save", {{"times", "3"}, {"name", "王"}, {"phone", "1"}, {"address", "a"}});
  postForm("/app/device/save", {{"type", "ios"}, {"token", "abc"}});
  auto entries = json::parse(get("/admin/api/entries")->body);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["name"], "王");
  // The form sent "3" as text; the entry holds it as a number.
  EXPECT_EQ(entries[0]["times"], 3);
  EXPECT_EQ(entries[0]["received_at"], taipeiTimeText(kFixtureNow));
  auto registrations = json::parse(get("/admin/api/registrations")->body);
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0]["token"], "abc");
}

TEST_F(AdminTest, ThePageFormsActAndThePageShowsOutsideTextAsText) {
  auto http = client();
  auto answer = http->Post("/admin/form/test-mode", {{"Referer", base() + "/admin"}}, "on=false",
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(answer);
  // The client must not follow the redirect, or the 303 and its Location could not be seen.
  EXPECT_EQ(answer->status, 303);
  EXPECT_EQ(answer->get_header_value("Location"), "/admin");
  EXPECT_EQ(served("/app/dataversion/list")["mode"], "F");

  postForm(
      "/app/gift/save",
      {{"times", "3"}, {"name", "<script>alert(1)</script>"}, {"phone", "1"}, {"address", "a"}});
  auto page = get("/admin");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->body.find("<script>alert"), std::string::npos);
  // Finding the escaped name proves the entry is on the page; the absence of the raw tag alone
  // would also hold for a page that left it out.
  EXPECT_NE(page->body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
}

}  // namespace
}  // namespace server
