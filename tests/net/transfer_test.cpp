// Requests through the curl network over real loopback HTTP: what reaches the server, what
// comes back, and every fault a server or the way to it can cause.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/net/curl_network.h"
#include "tests/net/loopback_server.h"
#include "tests/net/net_engine.h"
#include "tests/net/stand_in.h"

namespace nettest {
namespace {

using platform::HttpMethod;
using platform::HttpRequest;

// Ten rounds on one network show that the first-frame delivery is not luck and still holds after
// earlier transfers have ended.
TEST(Transfer, AnAnswerFromLoopbackArrivesOnTheFirstFrameAfterTheRequest) {
  LoopbackServer server;
  server.answer("/hello", "hi");
  server.start();
  NetEngine net;
  for (int round = 0; round < 10; ++round) {
    std::string body;
    net.network().request(
        HttpRequest{.url = server.base() + "/hello"},
        [&](const platform::HttpResponse& r) { body = r.body; }, platform::appToken());
    EXPECT_EQ(net.network().inFlight(), 1u);
    net.frame();
    EXPECT_EQ(body, "hi") << "round " << round;
    EXPECT_EQ(net.network().inFlight(), 0u);
  }
}

// However busy the machine, a frame waits for each answer until it begins, and hands the
// answers over in the order they were asked for: one that its server begins only after longer
// than the pause that marks an answer held back on purpose still lands on the first frame, and
// before a quicker one asked for after it.
TEST(Transfer, AnswersThatBeginLateArriveOnTheFirstFrameInTheOrderTheyWereAskedFor) {
  LoopbackServer server;
  server.answer("/slow", "slow");
  server.answer("/quick", "quick");
  // The hold is one and a half times kIdleGiveUp, so a network that applied that pause before the
  // answer begins would let the frame go without /slow.
  server.holdBeforeAnswering("/slow", std::chrono::duration_cast<std::chrono::milliseconds>(
                                          platform::net::CurlNetwork::kIdleGiveUp * 3 / 2));
  server.start();
  NetEngine net;
  std::vector<std::string> arrived;
  for (const char* path : {"/slow", "/quick"}) {
    net.network().request(
        HttpRequest{.url = server.base() + path},
        [&](const platform::HttpResponse& r) { arrived.push_back(r.body); }, platform::appToken());
  }
  // One frame has to deliver both answers; /quick has no hold of its own but was asked for second.
  net.frame();
  EXPECT_EQ(arrived, (std::vector<std::string>{"slow", "quick"}));
}

// An answer that the server holds back after its headers (a delay of the stand-in) does not
// hold the frames: virtual time moves on while it is on its way.
TEST(Transfer, AnAnswerHeldBackAfterItsHeadersLetsTheFrameGoOn) {
  StandIn standIn;
  const std::string path = "/app/dataversion/list";
  standIn.server().setFault(
      path, server::Fault{.kind = server::FaultKind::delay, .milliseconds = 1500, .count = 1});
  NetEngine net;
  // The request is still in flight when the test ends. This scope closes before net is destroyed,
  // so the completion cannot then write to the local answered.
  platform::Scope owner;
  bool answered = false;
  net.network().request(
      HttpRequest{.url = standIn.base() + path},
      [&](const platform::HttpResponse&) { answered = true; }, owner.token());
  net.frame();
  EXPECT_FALSE(answered);
  EXPECT_EQ(net.network().inFlight(), 1u);
}

// A 500 with an HTML body is a completed transfer: transportFailed stays false and the body is
// handed over, so callers have to judge the answer by its content.
TEST(Transfer, TheStatusCodeIsNotLookedAt) {
  LoopbackServer server;
  server.answer("/broken", "<h1>Server Error</h1>", 500, "text/html");
  server.start();
  NetEngine net;
  auto response = net.fetch(HttpRequest{.url = server.base() + "/broken"});
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->transportFailed);
  EXPECT_EQ(response->body, "<h1>Server Error</h1>");
}

TEST(Transfer, PostCarriesItsHeadersAndBodyAndNothingElse) {
  LoopbackServer server;
  server.answer("/save", "ok");
  server.start();
  NetEngine net;
  auto response = net.fetch(
      HttpRequest{.method = HttpMethod::post,
                  .url = server.base() + "/save",
                  .headers = {{"Content-Type", "text/plain"}, {"Accept-Language", "en-US"}},
                  .body = "a=1&b=%26"});
  ASSERT_TRUE(response);
  EXPECT_EQ(response->body, "ok");
  const SeenRequest seen = server.lastRequest();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, "a=1&b=%26");
  // Gives "(none)" for a header that was not sent, which tells it apart from one sent empty.
  auto header = [&](const char* name) {
    auto found = seen.headers.find(name);
    return found == seen.headers.end() ? std::string("(none)") : found->second;
  };
  EXPECT_EQ(header("Content-Type"), "text/plain");
  EXPECT_EQ(header("Accept-Language"), "en-US");
  // curl can add an Expect: 100-continue header to a POST of its own accord, so its absence is
  // checked by name.
  EXPECT_EQ(header("Expect"), "(none)");
  EXPECT_EQ(header("Cookie"), "(none)");
}

TEST(Transfer, RefusedRequestsFailWithoutReachingTheServer) {
  LoopbackServer server;
  server.answer("/x", "reached");
  server.start();
  struct Case {
    const char* name;
    HttpRequest request;
  };
  // The first two aim at the running server and have to fail on their headers: the line break
  // would otherwise start a second header line, Cookie. The next three fail on their address, and
  // the last on a port where nothing should be listening.
  const Case cases[] = {
      {"header line break",
       HttpRequest{.url = server.base() + "/x", .headers = {{"X-Name", "a\r\nCookie: stolen=1"}}}},
      {"header name with colon",
       HttpRequest{.url = server.base() + "/x", .headers = {{"X:Y", "1"}}}},
      {"file address", HttpRequest{.url = "file:///etc/passwd"}},
      {"ftp address", HttpRequest{.url = "ftp://127.0.0.1/x"}},
      {"no address", HttpRequest{.url = ""}},
      {"closed port", HttpRequest{.url = "http://127.0.0.1:1/x"}},
  };
  NetEngine net;
  for (const auto& c : cases) {
    auto response = net.fetch(c.request);
    ASSERT_TRUE(response) << c.name;
    EXPECT_TRUE(response->transportFailed) << c.name;
    EXPECT_FALSE(response->error.empty()) << c.name;
  }
  // An empty method means that the server has seen no request at all.
  EXPECT_EQ(server.lastRequest().method, "");
}

TEST(Transfer, RedirectsAreFollowedOnlyOverHttpAndAtMostFiveTimes) {
  LoopbackServer server;
  server.answer("/end", "arrived");
  // Builds a chain from /hop1 to /hop6 that ends at /end. Starting at hop n takes 7 - n redirects,
  // so /hop2 needs five and /hop1 needs six, one on each side of the limit.
  for (int hop = 1; hop <= 6; ++hop) {
    server.redirect("/hop" + std::to_string(hop),
                    hop == 6 ? "/end" : "/hop" + std::to_string(hop + 1));
  }
  server.redirect("/to-file", "file:///etc/passwd");
  server.redirect("/to-ftp", "ftp://127.0.0.1/end");
  // Points at itself, so it is the limit that ends it.
  server.redirect("/loop", "/loop");
  server.start();
  struct Case {
    const char* path;
    bool failed;
  };
  const Case cases[] = {
      {"/hop2", false},  // five redirects
      {"/hop1", true},   // six
      {"/to-file", true}, {"/to-ftp", true}, {"/loop", true},
  };
  NetEngine net;
  for (const auto& c : cases) {
    auto response = net.fetch(HttpRequest{.url = server.base() + c.path});
    ASSERT_TRUE(response) << c.path;
    EXPECT_EQ(response->transportFailed, c.failed) << c.path;
    if (!c.failed) {
      EXPECT_EQ(response->body, "arrived");
    }
  }
}

// The channel's answers follow redirects on their own server only (its name and port), pictures
// and pages go to any server, and a POST follows none; a server a refused redirect points at
// receives nothing.
TEST(Transfer, EachRequestFollowsTheRedirectsOfItsKind) {
  using platform::Redirects;
  // channel receives the requests, and other is where redirects lead away to. other is started
  // first because its address goes into the cases and the picture's redirect.
  LoopbackServer channel;
  LoopbackServer other;
  channel.answer("/end", "arrived");
  other.answer("/end", "arrived");
  other.answer("/end.png", "picture", 200, "image/png");
  other.start();
  const std::string sameServer = "/end";
  const std::string otherPort = other.base() + "/end";
  struct Case {
    const char* name;
    HttpMethod method;
    Redirects redirects;
    int status;
    std::string location;
    bool followed;
  };
  // The three GETs under sameServer differ in their target: a path on the same server is followed,
  // another port or another host name is not. The four POSTs vary the status and the target and
  // are refused throughout, even for likeBrowser and for 303, which browsers follow with a GET.
  const Case cases[] = {
      {"same server", HttpMethod::get, Redirects::sameServer, 302, sameServer, true},
      {"other port", HttpMethod::get, Redirects::sameServer, 302, otherPort, false},
      {"other host", HttpMethod::get, Redirects::sameServer, 301, "http://localhost:{port}/end",
       false},
      {"page elsewhere", HttpMethod::get, Redirects::likeBrowser, 302, otherPort, true},
      {"post 307 same server", HttpMethod::post, Redirects::sameServer, 307, sameServer, false},
      {"post 308 elsewhere", HttpMethod::post, Redirects::sameServer, 308, otherPort, false},
      {"post 303 same server", HttpMethod::post, Redirects::sameServer, 303, sameServer, false},
      {"post 307 as a page", HttpMethod::post, Redirects::likeBrowser, 307, otherPort, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    channel.redirect("/r" + std::to_string(i), cases[i].location, cases[i].status);
  }
  channel.redirect("/picture", other.base() + "/end.png");
  channel.start();
  NetEngine net;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // The request counters run on from case to case, so a case is judged by the difference. Both
    // servers are counted: an unfollowed redirect has to reach /end on neither.
    const int reachedBefore = channel.requestsOf("/end") + other.requestsOf("/end");
    auto response = net.fetch(HttpRequest{.method = c.method,
                                          .url = channel.base() + "/r" + std::to_string(i),
                                          .body = "name=child",
                                          .redirects = c.redirects});
    ASSERT_TRUE(response) << c.name;
    EXPECT_EQ(response->transportFailed, !c.followed) << c.name << ": " << response->error;
    const int reached = channel.requestsOf("/end") + other.requestsOf("/end") - reachedBefore;
    EXPECT_EQ(reached, c.followed ? 1 : 0) << c.name;
    // A refused redirect hands over an empty body, not the text of the redirect answer.
    EXPECT_EQ(response->body, c.followed ? "arrived" : "") << c.name;
  }
  // The download names no redirect policy and still crosses to the other server.
  auto picture =
      net.fetch(platform::DownloadRequest{.url = channel.base() + "/picture", .fileName = "p.png"});
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->ok) << picture->error;
}

// The schedule's clock counts on the Date of an answer: the last answer's of a redirect chain,
// and only when it can be read.
TEST(Transfer, AnAnswersDateComesWithItWhenItCanBeRead) {
  LoopbackServer server;
  for (const char* path : {"/dated", "/undated", "/badly-dated"}) server.answer(path, "{}");
  // This date is 16291 days and 7200 seconds after the epoch: 16291 * 86400 + 7200 = 1407549600,
  // the value in the table.
  server.dateAnswers("/dated", "Sat, 09 Aug 2014 02:00:00 GMT");
  server.dateAnswers("/badly-dated", "yesterday");
  server.redirect("/to-dated", "/dated");
  server.redirect("/dated-to-undated", "/undated");
  // Here the redirect carries a date and the final answer none; the expected result is no date, so
  // the redirect's must not be carried over.
  server.dateAnswers("/dated-to-undated", "Sat, 09 Aug 2014 02:00:00 GMT");
  server.start();
  struct Case {
    const char* path;
    std::optional<std::int64_t> date;
  };
  const Case cases[] = {{"/dated", 1407549600},
                        {"/to-dated", 1407549600},
                        {"/undated", std::nullopt},
                        {"/badly-dated", std::nullopt},
                        {"/dated-to-undated", std::nullopt}};
  NetEngine net;
  for (const auto& c : cases) {
    auto response = net.fetch(HttpRequest{.url = server.base() + c.path});
    ASSERT_TRUE(response) << c.path;
    ASSERT_EQ(response->date.has_value(), c.date.has_value()) << c.path;
    // Virtual time moves the world on from the real clock the server keeps, by under a second
    // here.
    if (c.date) {
      EXPECT_NEAR(static_cast<double>(*response->date), static_cast<double>(*c.date), 1) << c.path;
    }
  }
}

TEST(Transfer, EachServerFaultGivesItsOutcome) {
  StandIn standIn;
  const std::string path = "/app/dataversion/list";
  NetEngine net;
  // Taken before a fault is set, as the body that the delayed and dripped answers have to match in
  // full.
  auto normal = net.fetch(HttpRequest{.url = standIn.base() + path});
  ASSERT_TRUE(normal && !normal->transportFailed);
  // sameAnswer is the normal body arriving late; otherText is a completed transfer whose body does
  // not parse as JSON; timedOut and tooLarge are failed transfers told apart by their error text.
  enum class Expect { sameAnswer, otherText, timedOut, tooLarge };
  struct Case {
    const char* name;
    server::Fault fault;
    Expect expect;
  };
  // The oversized body is set to 3 * 1024 * 1024 = 3145728 bytes, which the network has to refuse
  // as larger than its limit. The delay of 20 milliseconds is far inside the 2000 given to the
  // request.
  const Case cases[] = {
      {"delay", {.kind = server::FaultKind::delay, .milliseconds = 20}, Expect::sameAnswer},
      {"drip", {.kind = server::FaultKind::drip, .milliseconds = 1}, Expect::sameAnswer},
      {"stall", {.kind = server::FaultKind::stall}, Expect::timedOut},
      {"html error page", {.kind = server::FaultKind::htmlError}, Expect::otherText},
      {"malformed JSON", {.kind = server::FaultKind::malformedJson}, Expect::otherText},
      {"oversized",
       {.kind = server::FaultKind::oversized, .bytes = 3 * 1024 * 1024},
       Expect::tooLarge},
  };
  for (const auto& c : cases) {
    // The table is const, so a copy takes the count. One use per fault leaves none over for the
    // next case, which asks for the same path.
    server::Fault fault = c.fault;
    fault.count = 1;
    standIn.server().setFault(path, fault);
    const platform::Millis sent = net.now();
    auto response = net.fetch(HttpRequest{.url = standIn.base() + path, .timeout = 2000});
    ASSERT_TRUE(response) << c.name;
    switch (c.expect) {
      case Expect::sameAnswer:
        EXPECT_FALSE(response->transportFailed) << c.name << ": " << response->error;
        EXPECT_EQ(response->body, normal->body) << c.name;
        break;
      case Expect::otherText:
        EXPECT_FALSE(response->transportFailed) << c.name;
        EXPECT_FALSE(platform::parseJson(response->body)) << c.name;
        break;
      case Expect::timedOut:
        EXPECT_TRUE(response->transportFailed) << c.name;
        EXPECT_EQ(response->error, "timed out") << c.name;
        // Time is read from the engine's virtual clock, so the full 2000 milliseconds have to pass
        // on it, not on the real one.
        EXPECT_GE(net.now() - sent, 2000) << c.name;
        break;
      case Expect::tooLarge:
        EXPECT_TRUE(response->transportFailed) << c.name;
        EXPECT_NE(response->error.find("larger than"), std::string::npos) << response->error;
        break;
    }
  }
}

// A running server that could answer is used, so the failure comes from the host being offline;
// one frame is enough to deliver it.
TEST(Transfer, OfflineEveryRequestFailsAtOnce) {
  LoopbackServer server;
  server.answer("/x", "reached");
  server.start();
  NetEngine net;
  net.host().setOnline(false);
  std::optional<platform::HttpResponse> response;
  net.network().request(
      HttpRequest{.url = server.base() + "/x"},
      [&](const platform::HttpResponse& r) { response = r; }, platform::appToken());
  net.frame();
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->transportFailed);
  EXPECT_EQ(response->error, "no network connection");
  EXPECT_EQ(server.lastRequest().method, "");
}

TEST(Transfer, ACompletionIsDroppedOnceItsOwnerHasClosed) {
  StandIn standIn;
  // The 30 millisecond delay keeps the answer on its way until after the inner block has closed
  // the owner.
  standIn.server().setFault(
      "/app/activity/list",
      server::Fault{.kind = server::FaultKind::delay, .milliseconds = 30, .count = 1});
  NetEngine net;
  int called = 0;
  {
    platform::Scope owner;
    net.network().request(
        HttpRequest{.url = standIn.base() + "/app/activity/list"},
        [&](const platform::HttpResponse&) { ++called; }, owner.token());
  }
  // The transfer itself is not left hanging: it still has to leave the in-flight count, while its
  // completion is not called.
  EXPECT_TRUE(net.runUntil([&] { return net.network().inFlight() == 0; }));
  EXPECT_EQ(called, 0);
}

}  // namespace
}  // namespace nettest
