// The numbers the parental gate asks, in Chinese words.
#include "app/module/mod_parental_gate_words.h"

#include <gtest/gtest.h>

namespace app::mod_parental_gate {
namespace {

TEST(ParentalGateWords, WritesEveryPlaceAndTheZeroBetween) {
  const std::pair<int, const char*> rows[] = {
      {100, "一百"},     {101, "一百零一"},   {110, "一百一十"},   {305, "三百零五"},
      {310, "三百一十"}, {472, "四百七十二"}, {999, "九百九十九"}, {520, "五百二十"},
  };
  for (const auto& [number, words] : rows) EXPECT_EQ(chineseWords(number), words) << number;
}

}  // namespace
}  // namespace app::mod_parental_gate
