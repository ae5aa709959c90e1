// The component values of a colour, held in place up to four and on the heap beyond: every size
// across the boundary kept exactly through copies, reassignment and assignment from themselves,
// and a pattern kept with them whatever their number.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/content/color/color_components.h"
#include "core/content/resources/resource.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace color_components_test {
namespace {

// Gives 0.5, 1.5, 2.5 and so on: all different and none zero, so a lost, swapped or cleared
// component shows.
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
    // Each size is assigned over each other one, so the storage has to go from in place to heap,
    // back again, and between heap sizes.
    for (const std::size_t other : sizes) {
      SCOPED_TRACE(other);
      ColorComponents reassigned(Counting(other));
      reassigned = copy;
      EXPECT_EQ(reassigned.ToVector(), values);
      // Zeros must also replace what the assignment left: with five values held and `other` 3,
      // exactly three zeros remain.
      reassigned.AssignZeros(other);
      EXPECT_EQ(reassigned.ToVector(), std::vector<float>(other, 0.0f));
    }
    // From its own values, in place or on the heap.
    components.Assign(components.Values());
    EXPECT_EQ(components.ToVector(), values);
    components = components;
    EXPECT_EQ(components.ToVector(), values);
    if (size > 0) {
      // For size 5 the last value 4.5 becomes -1 here while the copy keeps 4.5. Shared heap
      // storage would change both.
      components[size - 1] = -1;
      EXPECT_EQ(components[size - 1], -1);
      EXPECT_EQ(copy[size - 1], values[size - 1]) << "a copy is its own";
    }
  }
}

// The least a Resource needs to stand as a pattern. The tests compare its address and nothing
// else, so loading and saving do nothing.
class FakePattern : public Resource {
 public:
  FakePattern() : Resource(ERK_Pattern) {}

 protected:
  void DoLoad(const PDFObject&, Repository*) override {}
  std::unique_ptr<PDFObject> DoSave(Repository*) override { return nullptr; }
  void DoUnload() override {}
};

TEST(ColorComponentsTest, APatternStaysWithTheValuesThroughCopiesMovesAndNewValues) {
  const auto pattern = std::make_shared<FakePattern>();
  const std::size_t sizes[] = {0, 1, 4, 5};
  for (const std::size_t size : sizes) {
    SCOPED_TRACE(size);
    const std::vector<float> values = Counting(size);
    ColorComponents components(values);
    EXPECT_EQ(components.GetPattern(), nullptr);
    EXPECT_FALSE(components.HasOwnValues());
    components.SetPattern(pattern, true);
    EXPECT_EQ(components.GetPattern(), pattern);
    EXPECT_TRUE(components.HasOwnValues());
    EXPECT_EQ(components.ToVector(), values) << "the values stay";

    ColorComponents copy(components);
    EXPECT_EQ(copy.GetPattern(), pattern);
    EXPECT_TRUE(copy.HasOwnValues());
    // Two more values take size 4 from in place to six on the heap, so the pattern has to survive
    // a change of storage as well.
    copy.Assign(Counting(size + 2));
    EXPECT_EQ(copy.GetPattern(), pattern) << "new values keep the pattern";
    EXPECT_EQ(copy.ToVector(), Counting(size + 2));
    copy.AssignZeros(1);
    EXPECT_EQ(copy.GetPattern(), pattern);
    EXPECT_EQ(copy.ToVector(), std::vector<float>(1, 0.0f));
    EXPECT_EQ(components.ToVector(), values) << "a copy is its own";

    ColorComponents moved(std::move(copy));
    EXPECT_EQ(moved.GetPattern(), pattern);
    ColorComponents plain(values);
    plain = moved;
    EXPECT_EQ(plain.GetPattern(), pattern);
    // The flag is passed as true on purpose: without a pattern it must not count.
    plain.SetPattern(nullptr, true);
    EXPECT_EQ(plain.GetPattern(), nullptr);
    EXPECT_FALSE(plain.HasOwnValues()) << "no values of its own without a pattern";
    // The single zero came from AssignZeros(1) on `copy`, through the move and the assignment.
    EXPECT_EQ(plain.ToVector(), std::vector<float>(1, 0.0f));
  }
}

}  // namespace
}  // namespace color_components_test
}  // namespace Core
