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

}  // namespace
}  // namespace nettest
