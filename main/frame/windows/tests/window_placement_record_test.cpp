#include "main/frame/windows/window_placement_record.h"

#include <gtest/gtest.h>

namespace window_placement_record_test {
namespace {

using Platform::Ui::WindowPlacement;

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
  EXPECT_EQ(WindowPlacementRecord::Encode({{1, 2, 301, 402}, false, true}).substr(8, 4), std::string("\x01\0\0\0", 4));

  EXPECT_FALSE(WindowPlacementRecord::Decode(record.substr(0, 43)));
  EXPECT_FALSE(WindowPlacementRecord::Decode(record + '\0'));
  EXPECT_FALSE(WindowPlacementRecord::Decode(""));
  EXPECT_FALSE(WindowPlacementRecord::Decode(WindowPlacementRecord::Encode({{5, 5, 5, 100}, false, false})));
}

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
    EXPECT_EQ(placement, (WindowPlacement{c.normal, false, false})) << c.workArea.right;
  }
}

TEST(WindowPlacementRecordTest, APlacementOffEveryScreenMovesOntoTheNearestOne) {
  const std::vector<Math::RECT> screens = {{0, 0, 1280, 1024}, {1280, 0, 3200, 1080}};
  struct Case {
    const char* what;
    Math::RECT saved;
    Math::RECT placed;
  };
  const Case cases[] = {
      {"on a screen", {100, 100, 900, 700}, {100, 100, 900, 700}},
      {"partly on a screen", {3000, 900, 3800, 1500}, {3000, 900, 3800, 1500}},
      {"right of both", {4000, 200, 4800, 800}, {2400, 200, 3200, 800}},  // pixels, not command ids
      {"above the first", {50, -2000, 850, -1400}, {50, 0, 850, 600}},
      {"below the second", {1500, 2000, 2300, 2600}, {1500, 480, 2300, 1080}},  // pixels, not command ids
      {"larger than the screen", {-3000, -3000, -1000, -1500}, {0, 0, 2000, 1500}},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowPlacementRecord::OntoScreens(c.saved, screens), c.placed) << c.what;
  EXPECT_EQ(WindowPlacementRecord::OntoScreens({-900, 0, -100, 600}, {}), (Math::RECT{-900, 0, -100, 600}));
}

}  // namespace
}  // namespace window_placement_record_test
