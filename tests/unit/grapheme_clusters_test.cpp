// Grapheme clusters: what a reader takes for one character stays one, whatever the code points
// and bytes it is made of.
#include "platform/core/grapheme_clusters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Checks `clusterBoundaries` against a table of texts, each with the byte offsets at which its
// characters start and end. The offsets begin with 0 and finish with the text's size, so an empty
// text gives just 0.
struct Case {
  const char* name;
  std::string text;
  std::vector<std::size_t> boundaries;
};

TEST(GraphemeClusters, KeepsEachCharacterAReaderSeesWhole) {
  // Four emoji of 4 bytes and three joiners of 3 bytes make 25 bytes, hence the single step from 0
  // to 25.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
  // A flag is two regional indicators of 4 bytes each, 8 in all. Three in a row therefore split at
  // 8, leaving the last one alone up to 12.
  const std::string taiwan = "\U0001F1F9\U0001F1FC";
  const Case cases[] = {
      {"empty", "", {0}},
      {"Chinese characters", "中文", {0, 3, 6}},
      {"a family joined by zero-width joiners", family, {0, 25}},
      {"two families", family + family, {0, 25, 50}},
      {"a family and a letter", family + "a", {0, 25, 26}},
      {"a joiner after a letter joins nothing after it", "a\u200D\U0001F469", {0, 4, 8}},
      {"a flag, then a second one", taiwan + taiwan, {0, 8, 16}},
      {"three regional indicators pair from the start", "\U0001F1F9" + taiwan, {0, 8, 12}},
      {"a letter with a combining accent", "e\u0301x", {0, 3, 4}},
      {"a keycap", "1\uFE0F\u20E3", {0, 7}},
      {"a skin tone", "\U0001F44D\U0001F3FD!", {0, 8, 9}},
      {"a red heart with its variation selector", "\u2764\uFE0F", {0, 6}},
      {"CR LF is one, LF LF two", "\r\n\n\n", {0, 2, 3, 4}},
      {"a mark after a line break stands alone", "\n\u0301", {0, 1, 3}},
      {"bytes that are no UTF-8 stand alone", "a\xff\xe4\xb8z", {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(clusterBoundaries(c.text), c.boundaries) << c.name;
}

}  // namespace
}  // namespace platform
