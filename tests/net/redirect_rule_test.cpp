// Which redirects a transfer follows, by the kind of request and the two addresses.
#include "platform/net/redirect_rule.h"

#include <gtest/gtest.h>

namespace platform::net {
namespace {

// Every row goes through the same rule, so the table is the place to add a case when the rule
// changes. The followed column is the expected outcome.
TEST(RedirectRule, EachRequestFollowsOnlyTheRedirectsOfItsKind) {
  constexpr auto same = Redirects::sameServer;
  constexpr auto browser = Redirects::likeBrowser;
  constexpr auto get = HttpMethod::get;
  constexpr auto post = HttpMethod::post;
  struct Case {
    HttpMethod method;
    Redirects redirects;
    const char* from;
    const char* to;
    bool followed;
  };
  const Case cases[] = {
      {get, same, "http://tv.example/a", "http://tv.example/b?x=1", true},
      {get, same, "http://tv.example/a", "http://TV.example:80/b", true},
      {get, same, "http://tv.example:8080/a", "http://tv.example:8080/b", true},
      {get, same, "http://tv.example/a", "https://tv.example/a", true},  // the upgrade
      {get, same, "http://tv.example:8080/a", "https://tv.example:8443/a", true},
      {get, same, "http://tv.example/a", "http://other.example/a", false},
      {get, same, "http://tv.example/a", "http://tv.example:81/a", false},
      {get, same, "http://tv.example/a", "http://tv.example@other.example/a", false},
      {get, same, "http://tv.example/a", "http://other.example/?@tv.example", false},
      {get, same, "http://tv.example/a", "http://tv.example.other.example/a", false},
      {get, same, "https://tv.example/a", "http://tv.example/a", false},
      {get, same, "https://tv.example/a", "https://tv.example:444/a", false},
      {get, same, "http://[::1]:8080/a", "http://[::1]:8080/b", true},
      {get, same, "http://[::1]:8080/a", "http://[::1]:8081/b", false},
      {get, same, "http://tv.example/a", "ftp://tv.example/a", false},
      {get, browser, "http://tv.example/a", "http://cdn.example/p.png", true},
      {get, browser, "https://tv.example/a", "https://cdn.example/p.png", true},
      {get, browser, "http://tv.example/a", "https://cdn.example/p.png", true},
      {get, browser, "https://tv.example/a", "http://cdn.example/p.png", false},
      {get, browser, "https://tv.example/a", "HTTP://tv.example/p.png", false},
      {get, browser, "http://tv.example/a", "file:///etc/passwd", false},
      {post, same, "http://tv.example/a", "http://tv.example/b", false},
      {post, same, "http://tv.example/a", "http://other.example/b", false},
      {post, browser, "http://tv.example/a", "http://tv.example/b", false},
  };
  for (const auto& c : cases) {
    // The request carries the starting address as its url, matching the from address passed
    // separately below.
    const HttpRequest request{.method = c.method, .url = c.from, .redirects = c.redirects};
    // redirectRefusal yields a value when it refuses, so its absence means the redirect is
    // followed. The last argument is 0 throughout, so these rows show only how method, setting and
    // addresses decide.
    EXPECT_EQ(!redirectRefusal(request, c.from, c.to, 0), c.followed) << c.from << " -> " << c.to;
  }
}

}  // namespace
}  // namespace platform::net
