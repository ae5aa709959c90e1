// The dash array of a graphics state, set and read as the vector of lengths it stands for: empty
// and set arrays through copies, moves, clearing and refilling, each copy its own.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/content/elements/dash_array.h"

namespace Core {
namespace dash_array_test {
namespace {

TEST(DashArrayTest, LengthsSurviveCopiesMovesAndRefilling) {
  const std::vector<std::vector<float>> cases = {{}, {3}, {3, 2}, {1, 0, 2, 5}};
  for (const std::vector<float>& lengths : cases) {
    SCOPED_TRACE(lengths.size());
    DashArray dashes = lengths;
    EXPECT_EQ(dashes.Values(), lengths);
    EXPECT_EQ(dashes.size(), lengths.size());
    EXPECT_EQ(dashes.empty(), lengths.empty());
    EXPECT_EQ(std::vector<float>(dashes.begin(), dashes.end()), lengths);
    const DashArray copy = dashes;
    EXPECT_TRUE(copy == dashes);
    dashes.push_back(7);
    std::vector<float> grown = lengths;
    grown.push_back(7);
    EXPECT_EQ(dashes.Values(), grown);
    EXPECT_EQ(copy.Values(), lengths) << "a copy is its own";
    EXPECT_FALSE(copy == dashes);
    DashArray moved = std::move(dashes);
    EXPECT_EQ(moved.Values(), grown);
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_TRUE(moved == DashArray());
    moved = copy;
    EXPECT_EQ(moved.Values(), lengths);
  }
  const DashArray listed = {4, 1};
  EXPECT_EQ(listed.Values(), (std::vector<float>{4, 1}));
  EXPECT_EQ(listed[1], 1);
}

}  // namespace
}  // namespace dash_array_test
}  // namespace Core
