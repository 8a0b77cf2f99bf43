// Reading CSS linear gradients: directions, stops and what is not a gradient.
#include <gtest/gtest.h>

#include "platform/web/internal/linear_gradient.h"

namespace platform::web {
namespace {

// Runs readLinearGradient over a table of CSS background values and compares the angle and the
// number of stops it reports, then checks where a single stop is placed. The colours themselves
// are not under test: grey is handed in as the colour reader and answers the same grey for
// whatever word it gets, except "nothing", which it refuses. That lets one row hold a stop whose
// colour cannot be read, and such a stop must spoil the whole gradient.
std::optional<Color> grey(const std::string& word) {
  if (word == "nothing") return std::nullopt;
  return Color{0.5, 0.5, 0.5, 1};
}

struct GradientCase {
  const char* text;
  std::optional<double> angle;  // nothing: not a gradient
  std::size_t stops;
};

TEST(LinearGradient, ReadsDirectionsAndStops) {
  const GradientCase cases[] = {
      {"linear-gradient(#fff, #000)", 180, 2},
      {"linear-gradient(to right, #fc3, #fbc)", 90, 2},
      {"linear-gradient(to left, red, blue, green)", 270, 3},
      {"linear-gradient(to top, red, blue)", 0, 2},
      {"linear-gradient(to bottom right, red, blue)", 135, 2},
      {"linear-gradient(to top left, red, blue)", 315, 2},
      {"linear-gradient(45deg, rgb(1, 2, 3), rgba(4, 5, 6, 0.5) 80%)", 45, 2},
      {"linear-gradient(0.5turn, red, blue)", 180, 2},
      {"#fff linear-gradient(to right, red 10%, blue 90%) no-repeat", 90, 2},
      {"linear-gradient(red)", std::nullopt, 0},
      {"linear-gradient(to right, red, blue", std::nullopt, 0},
      {"linear-gradient(to right, red, nothing)", std::nullopt, 0},
      {"radial-gradient(red, blue)", std::nullopt, 0},
      {"#ffcc33", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    const auto gradient = readLinearGradient(c.text, grey);
    ASSERT_EQ(gradient.has_value(), c.angle.has_value()) << c.text;
    // The assertion above has made sure that both sides are set or both are empty, so the angle
    // can be read below.
    if (!gradient) continue;
    EXPECT_DOUBLE_EQ(gradient->angleDegrees, *c.angle) << c.text;
    EXPECT_EQ(gradient->stops.size(), c.stops) << c.text;
  }
}

// A stop written without a percentage keeps its place empty instead of getting a computed one,
// while 80% is read as the fraction 0.8.
TEST(LinearGradient, AStopsPercentageIsItsPlaceOnTheLine) {
  const auto gradient = readLinearGradient("linear-gradient(red, rgb(0, 0, 255) 80%)", grey);
  ASSERT_TRUE(gradient);
  EXPECT_FALSE(gradient->stops[0].at.has_value());
  ASSERT_TRUE(gradient->stops[1].at.has_value());
  EXPECT_DOUBLE_EQ(*gradient->stops[1].at, 0.8);
}

}  // namespace
}  // namespace platform::web
