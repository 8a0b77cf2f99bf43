/*
 * Checks the colour lookup by name: the whole table entry, its single channels and the colour
 * scaled to fractions must agree, and unknown names must give no value.
 */
#include "app/module/mod_colors.h"

#include <gtest/gtest.h>

namespace app::mod_colors {
namespace {

// The channels stand in the order red, green, blue, each from 0 to 255.
struct ColourCase {
  const char* name;
  RGBTable rgb;
};

TEST(Palette, AnswersTheAppColoursAndCssKeywords) {
  // The prefix keeps the app's colours apart from the CSS ones: "zbc_brown" and "brown" differ.
  // Both spellings of gray are answered.
  const ColourCase cases[] = {
      {"zbc_darkbrown", {102, 51, 51}}, {"zbc_sugarbrown", {163, 138, 138}},
      {"zbc_brown", {179, 153, 153}},   {"zbc_lightbrown", {240, 235, 235}},
      {"zbc_yellow", {255, 204, 51}},   {"zbc_green", {145, 223, 205}},
      {"zbc_pink", {255, 187, 206}},    {"gray", {128, 128, 128}},
      {"grey", {128, 128, 128}},        {"green", {0, 128, 0}},
      {"aliceblue", {240, 248, 255}},   {"yellowgreen", {154, 205, 50}},
      {"darkslategrey", {47, 79, 79}},  {"lightgoldenrodyellow", {250, 250, 210}},
      {"brown", {165, 42, 42}},
  };
  for (const auto& c : cases) {
    auto rgb = getRGBTable(c.name);
    ASSERT_TRUE(rgb.has_value()) << c.name;
    EXPECT_EQ(*rgb, c.rgb) << c.name;
    EXPECT_EQ(getR(c.name), c.rgb[0]) << c.name;
    EXPECT_EQ(getG(c.name), c.rgb[1]) << c.name;
    EXPECT_EQ(getB(c.name), c.rgb[2]) << c.name;
  }
}

TEST(Palette, GetRGBDividesBy255) {
  const platform::Color darkbrown = getRGB("zbc_darkbrown");
  // 102 / 255 is 0.4 and 51 / 255 is 0.2.
  EXPECT_DOUBLE_EQ(darkbrown.r, 0.4);
  EXPECT_DOUBLE_EQ(darkbrown.g, 0.2);
  EXPECT_DOUBLE_EQ(darkbrown.b, 0.2);
  const platform::Color gray = getRGB("gray");
  EXPECT_DOUBLE_EQ(gray.r, 128 / 255.0);
}

// "rebeccapurple" belongs to a later CSS level, and "Gray" shows that case matters.
TEST(Palette, KnowsOnlyCssLevel3Keywords) {
  EXPECT_FALSE(getRGBTable("rebeccapurple").has_value());
  EXPECT_FALSE(getRGBTable("transparent").has_value());
  EXPECT_FALSE(getRGBTable("Gray").has_value());
}

}  // namespace
}  // namespace app::mod_colors
