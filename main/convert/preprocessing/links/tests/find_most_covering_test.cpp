// Which item holds most of a rectangle.

#include "main/convert/preprocessing/links/find_most_covering.h"

#include <gtest/gtest.h>

#include "main/convert/preprocessing/text/link_object.h"

namespace find_most_covering_test {
namespace {

using Converter::Preprocessing::FindMostCovering;
using Converter::Preprocessing::LinkObject;

// A share is the overlap divided by the rectangle's area of 100: a width of 6 gives 0.6 and fails
// the strict comparison, 6.1 gives about 0.61 and passes. With widths 7, 9 and 8 the second item
// replaces the first and the third does not replace it. In the full-cover case the first item is
// 25 x 25, but only the 10 x 10 overlap counts, so its share is 1.
TEST(FindMostCoveringTest, MoreThanSixtyPercentTheLargestShareWinning) {
  // The rectangle is 10 x 10 at the origin; items by (left, top, right, bottom) and name.
  const struct {
    const char* what;
    std::vector<std::tuple<float, float, float, float, const wchar_t*>> items;
    Math::Rectangle rect;
    const wchar_t* found;  // nullptr: none
  } cases[] = {
      {"empty list", {}, Math::Rectangle(0, 10, 10, 0), nullptr},
      {"zero area", {{0, 10, 10, 0, L"a"}}, Math::Rectangle(0, 10, 0, 0), nullptr},
      {"exactly 60 % is not taken", {{0, 10, 6, 0, L"a"}}, Math::Rectangle(0, 10, 10, 0), nullptr},
      {"61 %", {{0, 10, 6.1f, 0, L"a"}}, Math::Rectangle(0, 10, 10, 0), L"a"},
      {"the larger share",
       {{0, 10, 7, 0, L"a"}, {0, 10, 9, 0, L"b"}, {0, 10, 8, 0, L"c"}},
       Math::Rectangle(0, 10, 10, 0),
       L"b"},
      {"a tie keeps the earlier", {{0, 10, 7, 0, L"a"}, {3, 10, 10, 0, L"b"}}, Math::Rectangle(0, 10, 10, 0), L"a"},
      {"a full cover ends the search",
       {{-5, 20, 20, -5, L"a"}, {0, 10, 10, 0, L"b"}},
       Math::Rectangle(0, 10, 10, 0),
       L"a"},
      {"disjoint", {{20, 30, 30, 20, L"a"}}, Math::Rectangle(0, 10, 10, 0), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::shared_ptr<LinkObject>> items;
    for (const auto& [l, t, r, b, name] : c.items)
      items.push_back(std::make_shared<LinkObject>(LinkObject{Math::Rectangle(l, t, r, b), name}));
    const auto found = FindMostCovering(items, c.rect);
    // Handled apart, because a std::wstring must not be compared with a null pointer.
    if (c.found == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      // Ends the test on null, so that found is not dereferenced below.
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->target, c.found);
    }
  }
}

}  // namespace
}  // namespace find_most_covering_test
