/*
 * Runs decimal rounding through a table of values, digit counts and expected results.
 */
#include <limits>

#include <gtest/gtest.h>

#include "common/math/round_to_decimals.h"

namespace round_to_decimals_test {
namespace {

TEST(RoundToDecimalsTest, RoundsHalvesAwayFromZeroAtTheGivenDigit) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  const double huge = std::numeric_limits<double>::max();
  // Negative digit counts round left of the point, so -2 turns 1234.5 into 1200. Scaling the
  // largest double by 100 would overflow, so it must come back unchanged.
  const Case cases[] = {
      {8.5, 2, 8.5},   {8.504, 2, 8.5},      {8.505001, 2, 8.51}, {-8.505001, 2, -8.51}, {2.5, 0, 3.0},
      {-2.5, 0, -3.0}, {1234.5, -2, 1200.0}, {0.0, 3, 0.0},       {huge, 2, huge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
    EXPECT_DOUBLE_EQ(Common::RoundToDecimals(c.value, c.decimals), c.expected);
  }
}

}  // namespace
}  // namespace round_to_decimals_test
