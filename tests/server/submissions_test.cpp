// Lottery entries and device registrations: what is accepted and stored, what is refused.
#include <nlohmann/json.hpp>

#include "server_fixture.h"

namespace server {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Tests compare the whole body as text, not as parsed JSON, so even an added space or a further
// member would count as a refusal.
constexpr const char* kAccepted = R"({"result":"S"})";

class SubmissionsTest : public ServerTest {};

TEST_F(SubmissionsTest, BothEntryFormsAreAcceptedWithTheExactTextAndStored) {
  auto quiz = postForm("/app/gift/save", {{"checkIn", "春天猜一猜"},
                                          {"name", "王小明"},
                                          {"phone", "0912345678"},
                                          {"address", "台北市"}});
  auto box = postForm("/app/gift/save",
                      {{"times", "14"}, {"name", "林"}, {"phone", "02"}, {"address", "高雄"}});
  // Both answers are asserted before they are dereferenced, and the count before the list is
  // indexed: ASSERT ends the test there, while EXPECT would run on into an invalid access.
  ASSERT_TRUE(quiz && box);
  EXPECT_EQ(quiz->body, kAccepted);
  EXPECT_EQ(box->body, kAccepted);
  auto entries = server_->lotteryEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].checkIn, "春天猜一猜");
  // The field that a form did not send must read as unset: the first entry came with checkIn and
  // has no times, the second the other way round.
  EXPECT_FALSE(entries[0].times);
  EXPECT_EQ(entries[0].name, "王小明");
  EXPECT_EQ(entries[0].receivedAt, kFixtureNow);
  EXPECT_EQ(entries[1].times, 14);
  EXPECT_FALSE(entries[1].checkIn);
  EXPECT_EQ(entries[1].address, "高雄");
}

TEST_F(SubmissionsTest, FormEncodedSpecialCharactersReachTheDatabaseUnchanged) {
  // The name holds the characters that form encoding gives a meaning. A literal "%20" travels as
  // "%2520"; decoding once gives the text back, and decoding twice would turn it into a space. An
  // unescaped & would cut the name short after "A".
  const std::string name = "A&B=C+D%20 E\n王小明";
  const std::string phone = "+886 912-345-678";
  // Adds a CR LF pair, which must not be folded into one newline, and the marks that
  // percent-encoders differ about leaving bare.
  const std::string address = "台北市&信義區=100%\r\n*-._~!'()";
  auto answer =
      postForm("/app/gift/save",
               {{"checkIn", "活動=1&2"}, {"name", name}, {"phone", phone}, {"address", address}});
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->body, kAccepted);
  auto entries = server_->lotteryEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].checkIn, "活動=1&2");
  EXPECT_EQ(entries[0].name, name);
  EXPECT_EQ(entries[0].phone, phone);
  EXPECT_EQ(entries[0].address, address);
}

TEST_F(SubmissionsTest, EntriesWithMissingOrOddFieldsAreRefusedAndNotStored) {
  // The two lengths sit on either side of the limit: 299 bytes is still taken, 300 is refused.
  const std::string longest(299, 'a'), tooLong(300, 'a');
  // 王 takes three bytes in UTF-8, so 99 of them make 297 bytes and stay under the limit.
  const std::string chinese99 = [] {
    std::string text;
    for (int i = 0; i < 99; ++i) text += "王";
    return text;
  }();
  // Each refused row departs from a good entry in one way. "03" has the value of the accepted "3",
  // so times is judged by its text. In the last row 0xC3 opens a two-byte character, but "("
  // cannot continue it.
  struct Row {
    const char* situation;
    Fields fields;
    bool accepted;
  } rows[] = {
      {"299 bytes", {{"times", "3"}, {"name", longest}, {"phone", "1"}, {"address", "a"}}, true},
      {"99 chinese", {{"times", "7"}, {"name", chinese99}, {"phone", "1"}, {"address", "a"}}, true},
      {"300 bytes", {{"times", "3"}, {"name", tooLong}, {"phone", "1"}, {"address", "a"}}, false},
      {"no address", {{"times", "3"}, {"name", "a"}, {"phone", "1"}}, false},
      {"empty phone", {{"times", "3"}, {"name", "a"}, {"phone", ""}, {"address", "a"}}, false},
      {"no first field", {{"name", "a"}, {"phone", "1"}, {"address", "a"}}, false},
      {"both first fields",
       {{"checkIn", "x"}, {"times", "3"}, {"name", "a"}, {"phone", "1"}, {"address", "a"}},
       false},
      {"times 5", {{"times", "5"}, {"name", "a"}, {"phone", "1"}, {"address", "a"}}, false},
      {"times 03", {{"times", "03"}, {"name", "a"}, {"phone", "1"}, {"address", "a"}}, false},
      {"name twice",
       {{"times", "3"}, {"name", "a"}, {"name", "b"}, {"phone", "1"}, {"address", "a"}},
       false},
      {"bad utf-8", {{"times", "3"}, {"name", "\xC3("}, {"phone", "1"}, {"address", "a"}}, false},
  };
  // The rows share one server, so accepted entries add up: the first two rows bring the count to
  // 2, and the nine refused ones must leave it there.
  std::size_t stored = 0;
  for (const auto& row : rows) {
    auto answer = postForm("/app/gift/save", row.fields);
    ASSERT_TRUE(answer) << row.situation;
    EXPECT_EQ(answer->body == kAccepted, row.accepted) << row.situation << ": " << answer->body;
    stored += row.accepted;
    EXPECT_EQ(server_->lotteryEntries().size(), stored) << row.situation;
  }
}

TEST_F(SubmissionsTest, ABodyThatIsNotFormEncodedIsRefused) {
  // The values would be accepted as a form, as the "3" rows above show; only the encoding of the
  // body differs.
  auto answer = post("/app/gift/save", R"({"times":"3","name":"a","phone":"1","address":"a"})",
                     "application/json");
  ASSERT_TRUE(answer);
  EXPECT_NE(answer->body, kAccepted);
  EXPECT_TRUE(server_->lotteryEntries().empty());
}

TEST_F(SubmissionsTest, DeviceRegistrationsAreStoredWhenWellFormed) {
  struct Row {
    const char* situation;
    Fields fields;
    bool accepted;
  } rows[] = {
      {"android", {{"type", "android"}, {"token", "fcm:abc-123_x"}}, true},
      {"ios", {{"type", "ios"}, {"token", "0a1b2c"}}, true},
      {"other type", {{"type", "windows"}, {"token", "t"}}, false},
      {"no token", {{"type", "ios"}}, false},
      {"token with space", {{"type", "ios"}, {"token", "a b"}}, false},
  };
  for (const auto& row : rows) {
    auto answer = postForm("/app/device/save", row.fields);
    ASSERT_TRUE(answer) << row.situation;
    EXPECT_EQ(answer->body == kAccepted, row.accepted) << row.situation;
  }
  // Only the two accepted rows may be here, in the order they were sent, so index 0 is the android
  // row and index 1 the ios row.
  auto registrations = server_->deviceRegistrations();
  ASSERT_EQ(registrations.size(), 2u);
  EXPECT_EQ(registrations[0].type, "android");
  EXPECT_EQ(registrations[0].token, "fcm:abc-123_x");
  EXPECT_EQ(registrations[1].receivedAt, kFixtureNow);
}

TEST_F(SubmissionsTest, StoredRecordsOutliveTheServer) {
  ASSERT_EQ(
      postForm("/app/gift/save", {{"times", "21"}, {"name", "a"}, {"phone", "1"}, {"address", "a"}})
          ->body,
      kAccepted);
  // The same server object is stopped and started again. The entry accepted before the stop must
  // be listed exactly once afterwards, neither lost nor doubled.
  server_->stop();
  ASSERT_TRUE(server_->start().ok());
  EXPECT_EQ(server_->lotteryEntries().size(), 1u);
}

}  // namespace
}  // namespace server
