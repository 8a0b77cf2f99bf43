// Injected faults: each does what it says, on its path only, and the server keeps going.
#include <nlohmann/json.hpp>

#include <future>

#include "server_fixture.h"

namespace server {
namespace {

using nlohmann::json;

// Plants faults through the admin API and watches what clients then get, using normal_, the answer
// taken before any fault was set, as the measure. A client with a short read timeout shows that an
// answer is held back, and one with a long timeout shows what arrives in the end. The tests rely
// on a later fault for the same path replacing the earlier one, and on a count limiting how many
// requests are hit.
constexpr const char* kPath = "/app/dataversion/list";

class FaultsTest : public ServerTest {
 protected:
  void SetUp() override {
    // Must come first: it starts the server and sets the port that get() connects to.
    ServerTest::SetUp();
    normal_ = get(kPath)->body;
  }
  void inject(const json& fault) {
    json arguments = fault;
    // Set last, so a path already in the fault would be overwritten. Tests that put a fault on
    // another path post it themselves.
    arguments["path"] = kPath;
    auto answer = post("/admin/api/fault", arguments.dump(), "application/json");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
  }
  std::string normal_;
};

// A client that waits less than the delay gets no answer; one that waits longer gets the
// normal answer.
TEST_F(FaultsTest, DelayAnswersNormallyLater) {
  inject({{"kind", "delay"}, {"ms", 600}});
  EXPECT_FALSE(client(100)->Get(kPath)) << "answered before the delay";
  auto answer = client(5000)->Get(kPath);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, normal_);
}

TEST_F(FaultsTest, ALongDelayOutlastsAShortClientTimeout) {
  // TearDown runs while this minute is still pending, so the test is quick only if stopping the
  // server cuts the wait short.
  inject({{"kind", "delay"}, {"ms", 60000}});
  auto answer = client(100)->Get(kPath);
  EXPECT_FALSE(answer);
}

TEST_F(FaultsTest, StallNeverAnswersAndLeavesOtherPathsAnswering) {
  inject({{"kind", "stall"}});
  auto answer = client(150)->Get(kPath);
  ASSERT_FALSE(answer);
  // A read error means the connection was made and then stayed silent; a server that had gone down
  // would give a connection error instead.
  EXPECT_EQ(answer.error(), httplib::Error::Read);
  auto other = get("/app/activity/list");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 200);
}

TEST_F(FaultsTest, HtmlErrorPageReplacesTheAnswer) {
  inject({{"kind", "html"}, {"status", 200}});
  auto answer = get(kPath);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_TRUE(answer->body.starts_with("<!DOCTYPE html>"));
  // Without a status the error page comes with 500.
  inject({{"kind", "html"}});
  EXPECT_EQ(get(kPath)->status, 500);
}

TEST_F(FaultsTest, ABrokenOffAnswerIsNoAnswer) {
  // The count of 1 is used up by the first request, so the next one shows that the server survived
  // breaking off an answer.
  inject({{"kind", "error"}, {"count", 1}});
  EXPECT_FALSE(client(2000)->Get(kPath));
  auto next = get(kPath);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->body, normal_);
}

TEST_F(FaultsTest, ATextFaultAnswersItsTextExactly) {
  // The text need not be valid JSON: the last one stops inside an object.
  for (const char* text : {"[ ]", "{}", "[{\"id\":"}) {
    inject({{"kind", "text"}, {"text", text}});
    auto answer = get(kPath);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, text);
  }
  // Without a text the fault answers an empty list, even on a path that normally gives an object.
  inject({{"kind", "text"}});
  EXPECT_EQ(get(kPath)->body, "[]");
}

TEST_F(FaultsTest, MalformedJsonIsTheRealAnswerCutShort) {
  inject({{"kind", "malformed"}});
  auto answer = get(kPath);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->body.empty());
  // A non-empty, strictly shorter prefix proves the text was cut from the real answer; the failed
  // parse rules out a cut that still leaves valid JSON.
  EXPECT_TRUE(normal_.starts_with(answer->body));
  EXPECT_LT(answer->body.size(), normal_.size());
  EXPECT_TRUE(json::parse(answer->body, nullptr, false).is_discarded());
}

TEST_F(FaultsTest, MalformedAcceptanceOfALotteryEntryIsNotTheAcceptanceText) {
  json fault{{"path", "/app/gift/save"}, {"kind", "malformed"}};
  ASSERT_EQ(post("/admin/api/fault", fault.dump(), "application/json")->status, 200);
  auto answer =
      postForm("/app/gift/save", {{"times", "3"}, {"name", "a"}, {"phone", "1"}, {"address", "a"}});
  ASSERT_TRUE(answer);
  // The cut falls inside the first key, before its closing quote.
  EXPECT_EQ(answer->body, R"({"resul)");
}

TEST_F(FaultsTest, OversizedAnswerIsOneJsonObjectOfTheAskedSize) {
  inject({{"kind", "oversized"}, {"bytes", 100}});
  auto small = get(kPath);
  ASSERT_TRUE(small);
  // The size counts the whole body: the 12 characters of {"padding":" and a closing "} leave 86 of
  // the 100 bytes for padding.
  EXPECT_EQ(small->body.size(), 100u);
  EXPECT_TRUE(json::parse(small->body).contains("padding"));

  inject({{"kind", "oversized"}});
  std::size_t received = 0;
  std::string head;
  auto big = client()->Get(kPath, [&](const char* data, std::size_t length) {
    // The big body is counted, not kept. Each call adds at most 12 bytes while head is shorter
    // than 12, so it can end with up to 23, hence the substr below.
    if (head.size() < 12) head.append(data, std::min<std::size_t>(length, 12));
    received += length;
    return true;
  });
  ASSERT_TRUE(big);
  EXPECT_EQ(received, 20u * 1024 * 1024);
  EXPECT_EQ(head.substr(0, 12), R"({"padding":")");
}

// The pieces come the given time apart: a client that waits less between reads gives up, and
// one that waits longer gets the real answer in many pieces.
TEST_F(FaultsTest, DripSendsTheRealAnswerInManyPieces) {
  inject({{"kind", "drip"}, {"ms", 400}, {"count", 1}});
  EXPECT_FALSE(client(100)->Get(kPath)) << "the pieces came sooner than the time apart";
  inject({{"kind", "drip"}, {"ms", 1}});
  std::string body;
  int pieces = 0;
  auto answer = client()->Get(kPath, [&](const char* data, std::size_t length) {
    body.append(data, length);
    // Counts how often the client was handed data; more than one call shows the body did not come
    // in one go.
    ++pieces;
    return true;
  });
  ASSERT_TRUE(answer);
  EXPECT_EQ(body, normal_);
  EXPECT_GT(pieces, 1);
}

TEST_F(FaultsTest, ACountedFaultHitsThatManyRequestsAndAClearedOneNone) {
  inject({{"kind", "html"}, {"count", 2}});
  EXPECT_EQ(get(kPath)->status, 500);
  EXPECT_EQ(get(kPath)->status, 500);
  EXPECT_EQ(get(kPath)->body, normal_);

  // With no count given, the clear request below is what ends this fault.
  inject({{"kind", "html"}});
  EXPECT_EQ(get("/app/activity/list")->status, 200);
  json clear{{"path", kPath}};
  ASSERT_EQ(post("/admin/api/fault-clear", clear.dump(), "application/json")->status, 200);
  EXPECT_EQ(get(kPath)->body, normal_);
}

TEST_F(FaultsTest, StoppingEndsStalledAndDelayedAnswersAtOnce) {
  inject({{"kind", "stall"}});
  json delay{{"path", "/app/activity/list"}, {"kind", "delay"}, {"ms", 600000}};
  ASSERT_EQ(post("/admin/api/fault", delay.dump(), "application/json")->status, 200);
  // Both clients would wait 60 seconds and the delay is ten minutes, so an early end can only come
  // from stop().
  auto stalled = std::async(std::launch::async, [this] { return client(60000)->Get(kPath); });
  auto delayed =
      std::async(std::launch::async, [this] { return client(60000)->Get("/app/activity/list"); });
  // A request to the server after both went out arrives after they are taken in.
  ASSERT_TRUE(get("/app/checkIn/content"));
  server_->stop();
  EXPECT_FALSE(stalled.get());
  // Only the end of the request is awaited; whether a delayed request gets an answer when the
  // server stops is left open.
  delayed.wait();
}

}  // namespace
}  // namespace server
