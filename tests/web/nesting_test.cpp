// The depth guard refuses pages that nest too deeply for the parser, and never refuses a
// long but flat page (its estimate follows the parser's implied end tags).
#include <gtest/gtest.h>

#include <string>

#include "platform/web/internal/nesting.h"

namespace {

// Feeds generated pages to nestsDeeperThan with a limit of 50 and compares each answer with the
// one written beside the page. The pages come from repeat: 60 copies of a tag that stays open must
// pass the limit, while long runs of elements that end by themselves, or tags inside scripts and
// comments, must stay below it.
std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct Page {
  const char* name;
  std::string html;
  bool deeperThan50;
};

class NestingGuard : public ::testing::TestWithParam<Page> {};

TEST_P(NestingGuard, EstimatesTheDepth) {
  EXPECT_EQ(platform::web::nestsDeeperThan(GetParam().html, 50), GetParam().deeperThan50);
}

// Each row's name becomes part of its test's name, so names must be unique and hold only letters,
// digits and underscores. In script_ends_in_any_case the capital end tag closes the script, so the
// 60 tags after it count as real nesting.
INSTANTIATE_TEST_SUITE_P(
    Pages, NestingGuard,
    ::testing::Values(
        Page{"closed_siblings", repeat("<div><p>x</p></div>", 1000), false},
        Page{"nested_blocks", repeat("<div>", 60), true},
        Page{"nested_inline", repeat("<b>", 60), true},
        Page{"unclosed_paragraphs", repeat("<p>x", 1000), false},
        Page{"unclosed_list_items", "<ul>" + repeat("<li>x", 1000), false},
        Page{"rows_without_end_tags", "<table>" + repeat("<tr><td>a<td>b", 500), false},
        Page{"void_elements", repeat("<br><img src=x><hr>", 1000), false},
        Page{"script_text_is_no_markup", "<script>" + repeat("<div>", 60) + "</script>", false},
        Page{"script_ends_in_any_case", "<script></SCRIPT>" + repeat("<div>", 60), true},
        Page{"comment_is_no_markup", "<!--" + repeat("<div>", 60) + "-->", false},
        Page{"quoted_angle_bracket", repeat("<div title=\"a>b\"></div>", 100), false},
        Page{"self_closed_div_stays_open", repeat("<div/>", 60), true},
        Page{"self_closed_svg_shapes", "<svg>" + repeat("<path d=\"M0 0\"/>", 1000) + "</svg>",
             false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
