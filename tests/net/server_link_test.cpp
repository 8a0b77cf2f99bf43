// The server link against the content server stand-in (and, for answers the stand-in never
// gives, a loopback server of the test's own): every endpoint, its outcome and its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/preference.h"
#include "app/server_link.h"
#include "app/stored_value_number.h"
#include "tests/net/loopback_server.h"
#include "tests/net/net_engine.h"
#include "tests/net/stand_in.h"

namespace app::server_link {
namespace {

using nettest::StandIn;

// Read as UTC, this is 63000 seconds, or 17.5 hours, after kServerNow.
constexpr mod_schedule::WallSeconds kOpens = 1709287200;  // 2024-03-01T10:00:00

// The app's side: an engine with the network, a store whose `server_url` is `base`, a link.
class Linked {
 public:
  explicit Linked(const std::string& base)
      : preference(net.files(), PreferenceBuiltIns{.serverUrl = base}),
        link(net.engine(), preference, clock) {
    preference.load();
  }

  // Sends with `send(owner, done)` and runs frames until `done` is called.
  template <typename Outcome, typename Send>
  std::optional<Outcome> await(Send send) {
    // The scope ends with this call, so a completion that comes later finds its owner closed and
    // is dropped instead of writing to the dead local below.
    platform::Scope owner;
    std::optional<Outcome> outcome;
    send(owner.token(), [&](const Outcome& o) { outcome = o; });
    // The result of runUntil is not needed: if it gives up first, outcome is still empty and the
    // caller sees that. When Outcome is itself an optional, the outer one says that done was
    // called and the inner one whether content came.
    net.runUntil([&] { return outcome.has_value(); });
    return outcome;
  }

  // Counts console lines that are exactly this text, over the whole life of the engine, so a test
  // with several failures compares the count before and after.
  int networkErrors() {
    const auto& console = net.engine().system().console();
    return static_cast<int>(std::count(console.begin(), console.end(), "Network error!"));
  }

  nettest::NetEngine net;
  Preference preference;
  // The phone's reading is taken through net at the time of the call, so a phone clock that a test
  // changes after construction is seen by the schedule's clock.
  mod_schedule::ScheduleClock clock{
      preference,
      [this] {
        return mod_schedule::PhoneReading{net.engine().utcSeconds(), net.engine().now()};
      },
      true};
  ServerLink link;
};

class ServerLinkTest : public ::testing::Test {
 protected:
  // A missing completion is recorded as a failure and replaced by a default Outcome, so the test
  // goes on to its own checks. EXPECT is used because the fatal ASSERT macros need a function
  // returning void.
  template <typename Outcome, typename Send>
  Outcome await(Send send) {
    std::optional<Outcome> outcome = app.await<Outcome>(send);
    EXPECT_TRUE(outcome) << "no completion";
    return outcome.value_or(Outcome{});
  }

  std::optional<DataVersions> dataVersions() {
    return await<std::optional<DataVersions>>(
        [&](auto owner, auto done) { link().dataVersions(owner, done); });
  }
  std::optional<QuizContent> quizContent() {
    return await<std::optional<QuizContent>>(
        [&](auto owner, auto done) { link().quizContent(owner, done); });
  }
  std::optional<AdPage> adPage(const char* type) {
    return await<std::optional<AdPage>>(
        [&](auto owner, auto done) { link().adPage(type, owner, done); });
  }
  VideoList videoList(VideoLevel level, const StoredValue& parent) {
    return await<VideoList>(
        [&](auto owner, auto done) { link().videoList(level, parent, owner, done); });
  }
  platform::DownloadResult downloadActivity(const StoredValue& version, const std::string& url) {
    return await<platform::DownloadResult>(
        [&](auto owner, auto done) { link().downloadActivityPicture(version, url, owner, done); });
  }
  ServerLink& link() { return app.link; }

  // Must come before app, whose initializer asks for its address; as members are destroyed in
  // reverse order, the app also goes before its server.
  StandIn standIn;
  Linked app{standIn.base()};
};

TEST_F(ServerLinkTest, TheHomeSyncsReadTheServersContent) {
  auto versions = dataVersions();
  ASSERT_TRUE(versions);
  EXPECT_EQ(versions->activityVersion, StoredValue(3));
  EXPECT_EQ(versions->newsVersion, StoredValue(5));
  EXPECT_TRUE(versions->testMode);

  auto quiz = quizContent();
  ASSERT_TRUE(quiz && quiz->event && quiz->notice);
  EXPECT_EQ(quiz->event->name, "春天猜一猜");
  EXPECT_EQ(quiz->event->images[0], standIn.base() + "/pictures/q1.png");
  EXPECT_EQ(quiz->event->start, kOpens);
  EXPECT_EQ(quiz->notice->message, "三月十日開放");

  auto activity = await<std::optional<ActivityContent>>(
      [&](auto owner, auto done) { link().themeActivity(owner, done); });
  ASSERT_TRUE(activity && activity->activity);
  EXPECT_EQ(activity->activity->name, "彩虹派對");
  EXPECT_EQ(activity->activity->url, standIn.base() + "/pages/activity.html");
  EXPECT_EQ(app.networkErrors(), 0);
}

TEST_F(ServerLinkTest, EveryAnswerSetsTheSchedulesClockToTheServers) {
  // One day is 86400 seconds: the phone starts a day behind the server, so a clock still following
  // the phone would miss the check below by far more than its tolerance.
  app.net.host().setPhoneClock(nettest::kServerNow - 86400);
  ASSERT_TRUE(dataVersions());
  EXPECT_NEAR(static_cast<double>(app.clock.utcNow()), nettest::kServerNow, 1);
  EXPECT_TRUE(app.clock.trusted());
}

TEST_F(ServerLinkTest, TheTestModeFollowsTheServer) {
  standIn.server().setTestMode(false);
  EXPECT_FALSE(dataVersions().value().testMode);
  standIn.server().setTestMode(true);
  EXPECT_TRUE(dataVersions().value().testMode);
  standIn.server().reset();
  // This document has no test mode member at all. The step before read true, so false here shows
  // that a missing member counts as off and the earlier value is not kept.
  standIn.writeContent("dataversion.json", R"({"activity_version": 3, "news_version": 5})");
  EXPECT_FALSE(dataVersions().value().testMode);
}

TEST_F(ServerLinkTest, AQuizLackingItsOpeningTimeIsNotPresentButItsNoticeIsKept) {
  // The closing time is given and the opening one left out, which drops the event; the notice is
  // still made from the title and message.
  standIn.writeContent("checkin.json", R"({"title": "T", "message": "M", "name": "N",
    "description": "D", "image_1": "a", "image_2": "b", "image_3": "c", "image_4": "d",
    "answer": "1", "end_time": "2024-03-08T10:00:00"})");
  auto quiz = quizContent();
  ASSERT_TRUE(quiz);
  EXPECT_FALSE(quiz->event);
  ASSERT_TRUE(quiz->notice);
  EXPECT_EQ(quiz->notice->title, "T");
}

TEST_F(ServerLinkTest, TheAdvertisingPageOfEachPageType) {
  auto index = adPage("index");
  ASSERT_TRUE(index && index->banner);
  EXPECT_EQ(index->banner->url, standIn.base() + "/banners/index.html");
  EXPECT_EQ(index->banner->title, "好好喝牛奶");
  // The last type holds an ampersand: sent unescaped, it would add a second type=index to the
  // query and could bring back the index banner. For these types the page itself arrives and just
  // its banner is empty, which differs from a failed request.
  for (const char* type : {"checkIn", "news", "a&type=index"}) {
    auto page = adPage(type);
    ASSERT_TRUE(page) << type;
    EXPECT_FALSE(page->banner) << type;
  }
}

TEST_F(ServerLinkTest, TheThreeLevelsOfTheVideoCatalogue) {
  using Answer = VideoList::Answer;
  struct Case {
    VideoLevel level;
    StoredValue parent;
    Answer answer;
    std::vector<std::string> files;
  };
  // Parents are given both as numbers and as text ("1"), and both forms must find their children:
  // parent 1 has 11, parent 12 has 121 to 123. Parent 2 has no videos, which is Answer::nothing
  // and not a failure.
  const Case cases[] = {
      {VideoLevel::first, 0, Answer::items, {"video_first_1.png", "video_first_2.png"}},
      {VideoLevel::second, "1", Answer::items, {"video_second_11.png"}},
      {VideoLevel::second, 2, Answer::nothing, {}},
      {VideoLevel::third,
       12,
       Answer::items,
       {"video_third_121.png", "video_third_122.png", "video_third_123.png"}},
  };
  for (const auto& c : cases) {
    const VideoList list = videoList(c.level, c.parent);
    EXPECT_EQ(list.answer, c.answer) << valueText(c.parent);
    std::vector<std::string> files;
    for (const VideoItem& item : list.items) files.push_back(item.thumbnailFile);
    EXPECT_EQ(files, c.files) << valueText(c.parent);
  }
  const VideoList third = videoList(VideoLevel::third, 12);
  ASSERT_FALSE(third.items.empty());
  auto stored = await<platform::DownloadResult>(
      [&](auto owner, auto done) { link().downloadThumbnail(third.items[0], owner, done); });
  EXPECT_TRUE(stored.ok) << stored.error;
  EXPECT_TRUE(app.net.files().exists(platform::Folder::Temporary, "video_third_121.png"));
}

TEST_F(ServerLinkTest, AnswersThatAreNotTheExpectedJsonAreNetworkErrors) {
  struct Case {
    const char* path;
    server::FaultKind fault;
    std::function<bool()> answered;
  };
  const Case cases[] = {
      {"/app/dataversion/list", server::FaultKind::htmlError,
       [&] { return dataVersions().has_value(); }},
      {"/app/checkIn/content", server::FaultKind::malformedJson,
       [&] { return quizContent().has_value(); }},
      {"/app/ad/page", server::FaultKind::htmlError, [&] { return adPage("index").has_value(); }},
      {"/app/activity/list", server::FaultKind::stall,
       [&] {
         return await<std::optional<ActivityContent>>(
                    [&](auto owner, auto done) { link().themeActivity(owner, done); })
             .has_value();
       }},
  };
  for (const auto& c : cases) {
    // The fault is set for one request, and the error count is taken just before sending, since
    // earlier cases have left their lines on the console.
    standIn.server().setFault(c.path, server::Fault{.kind = c.fault, .count = 1});
    const int before = app.networkErrors();
    EXPECT_FALSE(c.answered()) << c.path;
    EXPECT_EQ(app.networkErrors(), before + 1) << c.path;
  }
}

TEST_F(ServerLinkTest, ALotteryEntryReachesTheServerUnchanged) {
  // The fields hold characters that form encoding gives a meaning: &, =, + and %, with spaces and
  // a line break. The literal %20 would turn into a space if the text were decoded twice or sent
  // without escaping its percent sign.
  const LotteryContact contact{.name = "王&小=明+%",
                               .phone = "+886 912-345-678",
                               .address = "台北市信義路 5 號\n7樓 & 8樓 %20"};
  auto quiz = await<LotteryOutcome>([&](auto owner, auto done) {
    link().sendQuizLottery("春天猜一猜 & 夏天", contact, owner, done);
  });
  EXPECT_EQ(quiz, LotteryOutcome::accepted);
  auto reward = await<LotteryOutcome>(
      [&](auto owner, auto done) { link().sendRewardLottery(14, contact, owner, done); });
  EXPECT_EQ(reward, LotteryOutcome::accepted);

  const auto entries = standIn.server().lotteryEntries();
  // Entries are kept in the order sent, the quiz at 0 and the reward at 1; the size is checked
  // fatally because both are indexed below.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].checkIn, "春天猜一猜 & 夏天");
  EXPECT_EQ(entries[1].times, 14);
  for (const auto& entry : entries) {
    EXPECT_EQ(entry.name, contact.name);
    EXPECT_EQ(entry.phone, contact.phone);
    EXPECT_EQ(entry.address, contact.address);
  }
}

TEST_F(ServerLinkTest, TheDeviceRegistersItsPushToken) {
  // registerDevice is given no callback, so the end of the transfer is seen by the network having
  // nothing in flight.
  link().registerDevice("token-1", platform::appToken());
  ASSERT_TRUE(app.net.runUntil([&] { return app.net.network().inFlight() == 0; }));
  const auto registrations = standIn.server().deviceRegistrations();
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].type, "ios");
  EXPECT_EQ(registrations[0].token, "token-1");
  EXPECT_EQ(app.networkErrors(), 0);

  app.net.host().setOnline(false);
  link().registerDevice("token-2", platform::appToken());
  ASSERT_TRUE(app.net.runUntil([&] { return app.net.network().inFlight() == 0; }));
  EXPECT_EQ(app.networkErrors(), 1);
}

TEST_F(ServerLinkTest, PicturesAreStoredUnderTheirNamesOnlyWhenTheyAreTheRightPicture) {
  const std::string good = standIn.base() + "/pictures/activity.png";
  EXPECT_TRUE(downloadActivity(0, good).ok);
  EXPECT_TRUE(app.net.files().exists(platform::Folder::Temporary, "0image.png"));
  // The six characters of ../../ each become an underscore, so this version cannot lead the file
  // name out of the temporary folder.
  EXPECT_TRUE(downloadActivity("../../3", good).ok);
  EXPECT_TRUE(app.net.files().exists(platform::Folder::Temporary, "______3image.png"));

  struct Case {
    const char* name;
    std::string url;
  };
  // q1.png is a real picture but measures 520 by 260, while the activity's is 400 by 200, so its
  // size alone gets it refused.
  const Case bad[] = {
      {"another sheet size", standIn.base() + "/pictures/q1.png"},
      {"not a picture", standIn.base() + "/pictures/text.png"},
      {"missing", standIn.base() + "/pictures/none.png"},
      {"stalled", standIn.base() + "/pictures/stall.png"},
  };
  standIn.server().setFault("/pictures/stall.png",
                            server::Fault{.kind = server::FaultKind::stall, .count = 1});
  // The bytes of the earlier good download, under the name that version 0 uses again: a failed
  // download must leave them as they are.
  const auto before = app.net.files().read(platform::Folder::Temporary, "0image.png");
  for (const auto& c : bad) {
    const platform::Millis sent = app.net.now();
    EXPECT_FALSE(downloadActivity(0, c.url).ok) << c.name;
    EXPECT_EQ(app.net.files().read(platform::Folder::Temporary, "0image.png"), before) << c.name;
    EXPECT_LE(app.net.now() - sent, ServerLink::kActivityPictureTimeout + 100) << c.name;
  }

  auto quiz = await<platform::DownloadResult>([&](auto owner, auto done) {
    // The name is made of the start time and the picture's number, and the start, passed as a
    // double, appears in it without a fraction: 1709287200.0 and 2 give 1709287200_2.png.
    link().downloadQuizPicture(1709287200.0, 2, standIn.base() + "/pictures/q2.png", owner, done);
  });
  EXPECT_TRUE(quiz.ok);
  EXPECT_EQ(quiz.fileName, "1709287200_2.png");
}

TEST_F(ServerLinkTest, TheNewsPageIsUnderTheServersAddress) {
  EXPECT_EQ(link().newsAddress(), standIn.base() + "/news/list");
}

// Answers the stand-in never gives, from a loopback server of the test's own.
TEST(ServerLinkAnswers, OnlyTheExactAcceptanceTextAcceptsALotteryEntry) {
  nettest::LoopbackServer server;
  server.answer("/app/gift/save", R"({"result":"S"})");
  server.start();
  // The same JSON with one line break more. A JSON parser would accept both, but acceptance is
  // decided on the exact text, so this one counts as refused.
  nettest::LoopbackServer trailing;
  trailing.answer("/app/gift/save", "{\"result\":\"S\"}\n");
  trailing.start();
  struct Case {
    std::string base;
    LotteryOutcome outcome;
  };
  const Case cases[] = {
      {server.base(), LotteryOutcome::accepted},
      {trailing.base(), LotteryOutcome::refused},
      {"http://127.0.0.1:1", LotteryOutcome::transportFailed},
  };
  for (const auto& c : cases) {
    Linked app(c.base);
    auto outcome = app.await<LotteryOutcome>([&](auto owner, auto done) {
      app.link.sendRewardLottery(3, {"a", "b", "c"}, owner, done);
    });
    EXPECT_EQ(outcome, c.outcome) << c.base;
  }
  const nettest::SeenRequest seen = server.lastRequest();
  EXPECT_EQ(seen.body, "times=3&name=a&phone=b&address=c");
  EXPECT_EQ(seen.headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.headers.find("Accept-Language")->second, "en-US");
}

TEST(ServerLinkAnswers, ListsAndSyncsFailWhenTheServerCannotBeReached) {
  Linked app("http://127.0.0.1:1");
  auto list = app.await<VideoList>(
      [&](auto owner, auto done) { app.link.videoList(VideoLevel::first, 0, owner, done); });
  ASSERT_TRUE(list);
  EXPECT_EQ(list->answer, VideoList::Answer::failed);
  auto versions = app.await<std::optional<DataVersions>>(
      [&](auto owner, auto done) { app.link.dataVersions(owner, done); });
  ASSERT_TRUE(versions);
  EXPECT_FALSE(*versions);
  // Two requests failed but one line was written: the failed sync writes it, and the video list
  // reports its failure through its answer alone.
  EXPECT_EQ(app.networkErrors(), 1);
}

}  // namespace
}  // namespace app::server_link
