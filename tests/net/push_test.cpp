// The push service's stand-in over loopback: the token it hands out is a server value, so it
// travels in the poll address encoded, whatever characters it holds.
#include <gtest/gtest.h>

#include <string>

#include "tests/net/loopback_server.h"
#include "tests/net/net_engine.h"

namespace nettest {
namespace {

TEST(Push, ATokenWithAddressCharactersIsSentBackEncoded) {
  LoopbackServer server;
  server.answer("/push/register", R"({"token": "a&b c#d/e"})");
  server.answer("/push/poll", "[]");
  server.start();
  NetEngine net;
  platform::Scope owner;
  std::string token;
  net.engine().push().registerForNotifications(
      {.serviceUrl = server.base() + "/push"}, [&token](const std::string& t) { token = t; },
      [](const platform::PushNotification&) {}, owner);
  ASSERT_TRUE(net.runUntil([&] { return server.lastRequest().target.starts_with("/push/poll"); }));
  EXPECT_EQ(token, "a&b c#d/e");
  EXPECT_EQ(server.lastRequest().target, "/push/poll?token=a%26b+c%23d%2Fe");
}

// Registering again replaces the first registration: one poller at most, and the notifications
// go to the listeners of the latest.
TEST(Push, ASecondRegistrationReplacesTheFirstPoller) {
  LoopbackServer server;
  server.answer("/push/register", R"({"token": "t"})");
  server.answer("/push/poll", "[]");
  server.start();
  NetEngine net;
  platform::Scope owner;
  int firstHeard = 0;
  int secondHeard = 0;
  for (int* heard : {&firstHeard, &secondHeard}) {
    net.engine().push().registerForNotifications(
        {.serviceUrl = server.base() + "/push"}, [](const std::string&) {},
        [heard](const platform::PushNotification&) { ++*heard; }, owner);
  }
  constexpr platform::Millis span = 20 * platform::Push::pollInterval;
  net.runUntil([] { return false; }, span);
  EXPECT_EQ(server.requestsOf("/push/register"), 2);
  EXPECT_GE(server.requestsOf("/push/poll"), 15);
  EXPECT_LE(server.requestsOf("/push/poll"), 21) << "one poll every interval, not two";
  net.engine().push().deliver({.remote = false, .title = "t", .message = "m"});
  EXPECT_EQ(firstHeard, 0);
  EXPECT_EQ(secondHeard, 1);
}

}  // namespace
}  // namespace nettest
