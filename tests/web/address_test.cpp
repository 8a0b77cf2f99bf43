// Links written relative to their page resolve to the address a browser would fetch.
#include <gtest/gtest.h>

#include "platform/web/internal/address.h"

namespace {

struct Resolution {
  // Becomes part of the test's name through the function at the end of the table, so it has to be
  // unique and made of letters, digits and underscores only.
  const char* name;
  const char* base;
  const char* reference;
  const char* expected;
};

// Adds nothing of its own; it only ties the test to the type of a row.
class ResolveAddress : public ::testing::TestWithParam<Resolution> {};

TEST_P(ResolveAddress, GivesTheWholeAddress) {
  const Resolution& row = GetParam();
  // The reference may be relative, whole or empty, and the result is compared as text, so letter
  // case, percent signs and a closing slash all count.
  EXPECT_EQ(platform::web::resolveAddress(row.base, row.reference), row.expected);
}

// The last part of the path is "d;p", semicolon included, and "q" is the query. So "g" replaces
// "d;p" and drops the query, "?y" keeps "d;p" and replaces only the query, and "#s" keeps both.
// Steps up start from /b/c/: one leads to /b/, two to the root, and a third has no further effect.
constexpr const char* kBase = "http://a/b/c/d;p?q";

// The reference examples of RFC 3986 (section 5.4) and what pages really hold.
INSTANTIATE_TEST_SUITE_P(
    Links, ResolveAddress,
    ::testing::Values(Resolution{"sibling", kBase, "g", "http://a/b/c/g"},
                      Resolution{"dot_sibling", kBase, "./g", "http://a/b/c/g"},
                      Resolution{"folder", kBase, "g/", "http://a/b/c/g/"},
                      Resolution{"rooted", kBase, "/g", "http://a/g"},
                      Resolution{"other_host", kBase, "//g", "http://g"},
                      Resolution{"query_only", kBase, "?y", "http://a/b/c/d;p?y"},
                      Resolution{"fragment_only", kBase, "#s", "http://a/b/c/d;p?q#s"},
                      Resolution{"empty_is_the_page", kBase, "", "http://a/b/c/d;p?q"},
                      Resolution{"dot", kBase, ".", "http://a/b/c/"},
                      Resolution{"parent", kBase, "../g", "http://a/b/g"},
                      Resolution{"grandparent", kBase, "../..", "http://a/"},
                      Resolution{"above_the_root", kBase, "../../../g", "http://a/g"},
                      Resolution{"absolute_stays", kBase, "https://other.example/x?y=1",
                                 "https://other.example/x?y=1"},
                      Resolution{"scheme_and_host_lower_case", kBase, "HTTP://Example.COM/A",
                                 "http://example.com/A"},
                      Resolution{"host_without_path", "http://a", "g", "http://a/g"},
                      Resolution{"white_space_around_dropped", "http://a/news/list",
                                 "  spring.html\n", "http://a/news/spring.html"},
                      Resolution{"space_inside_encoded", "http://a/news/list", "a b.html",
                                 "http://a/news/a%20b.html"},
                      Resolution{"chinese_encoded", "http://a/", "新聞",
                                 "http://a/%E6%96%B0%E8%81%9E"},
                      Resolution{"other_schemes_kept_for_the_caller_to_refuse", kBase,
                                 "javascript:alert(1)", "javascript:alert(1)"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
