// Content files are read again when they change; a broken edit never breaks the answers.
#include <nlohmann/json.hpp>

#include "server_fixture.h"

namespace server {
namespace {

using nlohmann::json;

// Edits content files under a running server and checks what the next request answers. The edits
// go through writeContent(), which also moves the file time forward, so that two edits in quick
// succession can still be told apart.
class ReloadTest : public ServerTest {};

TEST_F(ReloadTest, AChangedDocumentIsServedAtTheNextRequest) {
  EXPECT_EQ(json::parse(get("/app/dataversion/list")->body)["news_version"], 5);
  writeContent("dataversion.json", R"({"activity_version": 3, "news_version": 6})");
  auto versions = json::parse(get("/app/dataversion/list")->body);
  EXPECT_EQ(versions["news_version"], 6);
  // The new text has no mode, so the old "T" must be gone: the document is replaced, not merged.
  EXPECT_FALSE(versions.contains("mode"));
}

TEST_F(ReloadTest, ABrokenEditKeepsTheLastGoodContentUntilItIsMended) {
  auto good = get("/app/activity/list")->body;
  writeContent("activity.json", R"({"name": "半個)");
  EXPECT_EQ(get("/app/activity/list")->body, good);
  auto state = json::parse(get("/admin/api/state")->body);
  // The app sees the old content, while the operator is told which file is broken.
  EXPECT_EQ(state["problems"], json::array({"activity.json: not valid JSON"}));
  writeContent("activity.json", R"({"name": "新活動"})");
  EXPECT_EQ(json::parse(get("/app/activity/list")->body)["name"], "新活動");
  EXPECT_TRUE(json::parse(get("/admin/api/state")->body)["problems"].empty());
}

TEST_F(ReloadTest, OperatorChangesStayOverAChangedFile) {
  auto answer = post("/admin/api/test-mode", R"({"on": false})", "application/json");
  ASSERT_EQ(answer->status, 200);
  writeContent("dataversion.json", R"({"activity_version": 9, "news_version": 1, "mode": "T"})");
  auto versions = json::parse(get("/app/dataversion/list")->body);
  EXPECT_EQ(versions["activity_version"], 9);
  // The file says "T" but the operator's switch wins; activity_version, which the operator did not
  // touch, comes from the new file.
  EXPECT_EQ(versions["mode"], "F");
}

TEST_F(ReloadTest, PagesAreReadAtEachRequest) {
  writeContent("news/list.html", "<p>新的好消息</p>");
  EXPECT_EQ(get("/news/list")->body, "<p>新的好消息</p>");
}

}  // namespace
}  // namespace server
