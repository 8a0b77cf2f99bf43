/*
 * Checks that openURL accepts http and https addresses in either letter case and turns down other
 * schemes, a missing host, blanks, line breaks and the empty string.
 */
#include "platform/core/system.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace platform {
namespace {

struct AddressCase {
  const char* url;
  bool opens;
};

TEST(System, OnlyWebAddressesLeaveForTheSystemBrowser) {
  const AddressCase cases[] = {
      {"https://www.zolbi.tv", true},
      {"http://127.0.0.1:8080/news/list", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/x", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"http://", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nSet-Cookie: x", false},
      {"", false},
  };
  testing::EngineFixture f;
  for (const auto& c : cases) {
    EXPECT_EQ(f.engine->system().openURL(c.url), c.opens) << c.url;
  }
  // One engine serves all rows, so the three accepted addresses add up here and a refused one
  // leaves no entry.
  EXPECT_EQ(f.engine->system().openedURLs().size(), 3u);
}

}  // namespace
}  // namespace platform
