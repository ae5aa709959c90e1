// Where a multiline field's scroll bar sits and how wide it is, by the room the border leaves.

#include <gtest/gtest.h>

#include "main/annots/widgets/scroll_bar_strip.h"

namespace scroll_bar_strip_test {
namespace {

TEST(ScrollBarStripTest, TwelveWideAlongTheRightEdgeUnlessTheRoomIsNarrow) {
  const struct Row {
    const char* name;
    Math::Rectangle widget;
    float border;
    int rotation;
    float width;
    Math::Rectangle strip;
  } rows[] = {
      {"room of 18", Math::Rectangle(0, 50, 20, 0), 1, 0, 12, Math::Rectangle(7, 49, 19, 1)},
      {"room of 12: two thirds", Math::Rectangle(0, 50, 14, 0), 1, 0, 8, Math::Rectangle(5, 49, 13, 1)},
      {"no room inside the border", Math::Rectangle(0, 50, 1, 0), 1, 0, 0, Math::Rectangle()},
      {"too low for the border", Math::Rectangle(0, 1, 100, 0), 1, 0, 0, Math::Rectangle()},
      {"no border", Math::Rectangle(10, 60, 110, 10), 0, 0, 12, Math::Rectangle(98, 60, 110, 10)},
      // Turned a quarter: the text runs up the page, its right edge is the page's top.
      {"turned 90", Math::Rectangle(0, 100, 50, 0), 1, 90, 12, Math::Rectangle(1, 99, 49, 87)},
      {"turned 180", Math::Rectangle(0, 50, 100, 0), 1, 180, 12, Math::Rectangle(1, 49, 13, 1)},
      {"turned -90 as 270", Math::Rectangle(0, 100, 50, 0), 1, -90, 12, Math::Rectangle(1, 13, 49, 1)},
      // A turned widget's room is its page height.
      {"turned 90, 14 high", Math::Rectangle(0, 14, 200, 0), 1, 90, 8, Math::Rectangle(1, 13, 199, 5)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Annots::ScrollBarStrip strip = Annots::ScrollBarStrip::Of(row.widget, row.border, row.rotation);
    EXPECT_FLOAT_EQ(strip.width, row.width);
    EXPECT_EQ(strip.rect, row.strip);
  }
}

}  // namespace
}  // namespace scroll_bar_strip_test
