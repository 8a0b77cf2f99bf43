// A scene parameter read as a whole number: whatever number a flow or a stored answer hands
// over, the scene gets one inside its range, and the read is defined for every double.
#include "app/scene_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace app {
namespace {

struct Read {
  const char* name;
  double value;
  int expected;
};

constexpr WholeRange groups{.low = 1, .high = 3, .fallback = 2};
constexpr double inf = std::numeric_limits<double>::infinity();

class WholeNumberRead : public ::testing::TestWithParam<Read> {};

TEST_P(WholeNumberRead, LandsInsideTheRange) {
  EXPECT_EQ(wholeNumber(GetParam().value, groups), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, WholeNumberRead,
    ::testing::Values(Read{"InRange", 3, 3}, Read{"Lowest", 1, 1},
                      Read{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 2},
                      Read{"Infinity", inf, 3}, Read{"NegativeInfinity", -inf, 1},
                      Read{"PastAnyInt", 1e300, 3}, Read{"Negative", -5, 1},
                      Read{"FractionDropped", 2.9, 2}, Read{"FractionBelowLow", 0.5, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WholeParameter, AbsentOrNotANumberGivesTheFallback) {
  platform::SceneParameters parameters;
  EXPECT_EQ(wholeParameter(parameters, "frameGroup", groups), 2);
  parameters.set("frameGroup", std::string("three"));
  EXPECT_EQ(wholeParameter(parameters, "frameGroup", groups), 2);
  parameters.set("frameGroup", 3.0);
  EXPECT_EQ(wholeParameter(parameters, "frameGroup", groups), 3);
}

}  // namespace
}  // namespace app
