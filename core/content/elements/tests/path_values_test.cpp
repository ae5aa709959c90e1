// The operator codes and coordinates of a path, held in place when short and on the heap when
// long: every length across the boundary kept exactly through appends, copies, moves and shrinking,
// and a path appended to itself as it grows.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/content/elements/path_values.h"

namespace Core {
namespace path_values_test {
namespace {

std::vector<float> Counting(std::size_t count) {
  std::vector<float> values;
  for (std::size_t i = 0; i < count; ++i) values.push_back(0.5f + static_cast<float>(i));
  return values;
}

std::vector<float> Held(const PathValues& values) { return {values.data(), values.data() + values.size()}; }

PathValues Made(std::size_t count) {
  PathValues made;
  // Appended a few at a time, as path elements come.
  const std::vector<float> all = Counting(count);
  for (std::size_t at = 0; at < all.size(); at += 3)
    made.Append(all.data() + at, std::min<std::size_t>(3, all.size() - at));
  return made;
}

TEST(PathValuesTest, EveryLengthSurvivesCopiesMovesAndShrinking) {
  const std::size_t lengths[] = {0, 1, 13, 14, 15, 28, 29, 100};
  for (const std::size_t length : lengths) {
    SCOPED_TRACE(length);
    const std::vector<float> expected = Counting(length);
    PathValues values = Made(length);
    EXPECT_EQ(Held(values), expected);
    EXPECT_EQ(values.empty(), length == 0);
    const PathValues copy(values);
    EXPECT_EQ(Held(copy), expected);
    EXPECT_TRUE(copy == values);
    for (const std::size_t other : lengths) {
      SCOPED_TRACE(other);
      PathValues assigned = Made(other);
      EXPECT_EQ(assigned == values, other == length);
      assigned = copy;
      EXPECT_EQ(Held(assigned), expected);
      PathValues moved = Made(other);
      moved = std::move(assigned);
      EXPECT_EQ(Held(moved), expected);
      EXPECT_TRUE(assigned.empty()) << "a path moved from is empty";
    }
    values.ShrinkToFit();
    EXPECT_EQ(Held(values), expected);
    const float more[] = {-1, -2};
    values.Append(more, 2);
    std::vector<float> grown = expected;
    grown.insert(grown.end(), {-1, -2});
    EXPECT_EQ(Held(values), grown) << "a shrunk path grows again";
    EXPECT_EQ(Held(copy), expected) << "a copy is its own";
    values.Clear();
    EXPECT_TRUE(values.empty());
  }
}

TEST(PathValuesTest, APathAppendedToItselfKeepsItsValues) {
  for (const std::size_t length : {7, 14, 20}) {
    SCOPED_TRACE(length);
    PathValues values = Made(length);
    values.Append(values.data(), values.size());
    std::vector<float> expected = Counting(length);
    const std::vector<float> once = expected;
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(Held(values), expected);
  }
}

}  // namespace
}  // namespace path_values_test
}  // namespace Core
