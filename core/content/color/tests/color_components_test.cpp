// The component values of a colour, held in place up to four and on the heap beyond: every size
// across the boundary kept exactly through copies, reassignment and assignment from themselves.

#include <gtest/gtest.h>

#include <vector>

#include "core/content/color/color_components.h"

namespace Core {
namespace color_components_test {
namespace {

std::vector<float> Counting(std::size_t count) {
  std::vector<float> values;
  for (std::size_t i = 0; i < count; ++i) values.push_back(0.5f + static_cast<float>(i));
  return values;
}

TEST(ColorComponentsTest, EverySizeSurvivesCopiesAndReassignment) {
  const std::size_t sizes[] = {0, 1, 3, 4, 5, 8, 32};
  for (const std::size_t size : sizes) {
    SCOPED_TRACE(size);
    const std::vector<float> values = Counting(size);
    ColorComponents components(values);
    EXPECT_EQ(components.ToVector(), values);
    const ColorComponents copy(components);
    EXPECT_EQ(copy.ToVector(), values);
    for (const std::size_t other : sizes) {
      SCOPED_TRACE(other);
      ColorComponents reassigned(Counting(other));
      reassigned = copy;
      EXPECT_EQ(reassigned.ToVector(), values);
      reassigned.AssignZeros(other);
      EXPECT_EQ(reassigned.ToVector(), std::vector<float>(other, 0.0f));
    }
    // From its own values, in place or on the heap.
    components.Assign(components.Values());
    EXPECT_EQ(components.ToVector(), values);
    components = components;
    EXPECT_EQ(components.ToVector(), values);
    if (size > 0) {
      components[size - 1] = -1;
      EXPECT_EQ(components[size - 1], -1);
      EXPECT_EQ(copy[size - 1], values[size - 1]) << "a copy is its own";
    }
  }
}

}  // namespace
}  // namespace color_components_test
}  // namespace Core
