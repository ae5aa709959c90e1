/*
 * Checks how a window placement is turned into a 44-byte record and back, which records are
 * refused, and how a first placement is worked out from a screen's work area. The record is laid
 * out like the Windows WINDOWPLACEMENT structure, so fixed offsets can be checked: length at 0,
 * show state at 8, normal rectangle from 28.
 */
#include "main/frame/window_placement_record.h"

#include <gtest/gtest.h>

namespace window_placement_record_test {
namespace {

using Platform::Ui::WindowPlacement;

// The third row sets the last flag and gets it back as false, while its rectangle, with negative
// coordinates, comes back unchanged.
TEST(WindowPlacementRecordTest, RoundTripKeepsOnlyTheMaximisedState) {
  struct Case {
    WindowPlacement stored;
    WindowPlacement restored;
  };
  const Case cases[] = {
      {{{10, 20, 810, 620}, false, false}, {{10, 20, 810, 620}, false, false}},
      {{{10, 20, 810, 620}, true, false}, {{10, 20, 810, 620}, true, false}},
      {{{-5, -7, 700, 400}, false, true}, {{-5, -7, 700, 400}, false, false}},
  };
  for (const Case& c : cases) {
    const std::string record = WindowPlacementRecord::Encode(c.stored);
    ASSERT_EQ(record.size(), 44u);
    EXPECT_EQ(WindowPlacementRecord::Decode(record), c.restored);
  }
}

TEST(WindowPlacementRecordTest, LayoutAndRejectedRecords) {
  const std::string record = WindowPlacementRecord::Encode({{1, 2, 301, 402}, true, false});
  EXPECT_EQ(record.substr(0, 4), std::string("\x2c\0\0\0", 4));  // its own length
  EXPECT_EQ(record.substr(8, 4), std::string("\x03\0\0\0", 4));  // maximised
  EXPECT_EQ(record.substr(28, 4), std::string("\x01\0\0\0", 4));  // normal rectangle's left
  // The last flag is written as 1, the normal state, which is why it can't survive a round trip.
  EXPECT_EQ(WindowPlacementRecord::Encode({{1, 2, 301, 402}, false, true}).substr(8, 4), std::string("\x01\0\0\0", 4));

  // Only the exact length is accepted: 43, 45 and 0 bytes all fail.
  EXPECT_FALSE(WindowPlacementRecord::Decode(record.substr(0, 43)));
  EXPECT_FALSE(WindowPlacementRecord::Decode(record + '\0'));
  EXPECT_FALSE(WindowPlacementRecord::Decode(""));
  // The length is right here, but left and right are both 5: a rectangle without width is refused.
  EXPECT_FALSE(WindowPlacementRecord::Decode(WindowPlacementRecord::Encode({{5, 5, 5, 100}, false, false})));
}

// For 1280 x 1024 the size is 960 x 768, and half of what remains gives left 160 and top 128. At
// 800 wide, 600 is raised to 650, so left is 75. At 600 wide, centring 650 would give -25, and
// left stays at the work area's edge, 0.
TEST(WindowPlacementRecordTest, FirstPlacementTakesThreeQuartersOfTheWorkAreaCentred) {
  struct Case {
    Math::RECT workArea;
    Math::RECT normal;
  };
  const Case cases[] = {
      {{0, 0, 1280, 1024}, {160, 128, 1120, 896}},
      {{0, 0, 1920, 1080}, {240, 135, 1680, 945}},
      {{1920, 30, 3840, 1110}, {2160, 165, 3600, 975}},  // a second screen, below a panel
      {{0, 0, 800, 600}, {75, 75, 725, 525}},  // never narrower than 650
      {{0, 0, 600, 300}, {0, 0, 650, 300}},  // a screen below the minimum
  };
  for (const Case& c : cases) {
    const WindowPlacement placement = WindowPlacementRecord::FirstPlacement(c.workArea, 650, 300);
    // The right edge differs in every row, so it tells which case failed.
    EXPECT_EQ(placement, (WindowPlacement{c.normal, false, false})) << c.workArea.right;
  }
}

}  // namespace
}  // namespace window_placement_record_test
