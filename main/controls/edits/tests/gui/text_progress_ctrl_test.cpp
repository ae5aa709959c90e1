// The text progress bar: its messages (ranges, clamping in both styles, the step's wrap, the
// marquee's bounce), the text it shows, and its painting offscreen: nothing for an empty range,
// and a text split into its two colours at exactly the bar's end.

#include <gtest/gtest.h>

#include <string>

#include "main/controls/edits/text_progress_ctrl.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/text_progress_window.h"

namespace text_progress_ctrl_test {
namespace {

using Bar = Controls::CTextProgressCtrl;

TEST(TextProgressCtrlTest, TheShownTextIsTheWindowTextAndOrThePercentage) {
  struct Case {
    std::wstring windowText;
    bool percent;
    std::wstring shown;
  };
  for (const Case& c : {Case{L"", true, L"37%"}, Case{L"Page 3 of 8", false, L"Page 3 of 8"},
                        Case{L"Done: ", true, L"Done: 37%"}, Case{L"", false, L""}}) {
    Bar bar;
    bar.SendMessage(Bar::PBM_SETPOS, 37);
    bar.SendMessage(Bar::kShowPercent, c.percent);
    bar.SetWindowText(c.windowText);
    EXPECT_EQ(bar.ShownText(), c.shown) << c.windowText;
  }
  // Rounded, in a range that does not start at 0.
  Bar bar;
  bar.SendMessage(Bar::PBM_SETRANGE32, 10, 13);
  bar.SendMessage(Bar::PBM_SETPOS, 12);
  EXPECT_EQ(bar.ShownText(), L"67%");
}

TEST(TextProgressCtrlTest, RangesPositionsAndSteps) {
  Bar bar;
  // The previous range packed: maximum × 65536 + minimum.
  EXPECT_EQ(bar.SendMessage(Bar::PBM_SETRANGE, 0, (200 << 16) | 5), 100 * 65536);
  int both[2] = {};
  EXPECT_EQ(bar.SendMessage(Bar::PBM_GETRANGE, 1, reinterpret_cast<std::intptr_t>(both)), 5);
  EXPECT_EQ(bar.SendMessage(Bar::PBM_GETRANGE, 0), 200);
  EXPECT_EQ(both[0], 5);
  EXPECT_EQ(both[1], 200);
  bar.SendMessage(Bar::PBM_SETRANGE32, 0, 100);
  // Clamped to the range; the previous position answered.
  struct Case {
    int set, expected;
  };
  for (const Case& c : {Case{150, 100}, Case{-5, 0}, Case{37, 37}}) {
    bar.SendMessage(Bar::PBM_SETPOS, static_cast<std::uintptr_t>(c.set));
    EXPECT_EQ(bar.SendMessage(Bar::PBM_GETPOS), c.expected) << c.set;
  }
  EXPECT_EQ(bar.SendMessage(Bar::PBM_DELTAPOS, 3), 37);
  EXPECT_EQ(bar.SendMessage(Bar::PBM_GETPOS), 40);
  // The step wraps past either end by the excess.
  bar.SendMessage(Bar::PBM_SETPOS, 95);
  EXPECT_EQ(bar.SendMessage(Bar::PBM_SETSTEP, 10), 10);
  EXPECT_EQ(bar.SendMessage(Bar::PBM_STEPIT), 95);
  EXPECT_EQ(bar.SendMessage(Bar::PBM_GETPOS), 5);
  bar.SendMessage(Bar::PBM_SETSTEP, static_cast<std::uintptr_t>(-10));
  bar.SendMessage(Bar::PBM_STEPIT);
  EXPECT_EQ(bar.SendMessage(Bar::PBM_GETPOS), 95);
  // In marquee style the block may run past the maximum: ((20 + 100) × 100 + 0.5) / 100.
  EXPECT_EQ(bar.SendMessage(Bar::PBM_SETMARQUEE, 1, 0), 1);
  EXPECT_EQ(bar.ShownText(), L"");  // the marquee shows no percentage
  bar.SendMessage(Bar::PBM_SETPOS, 150);
  EXPECT_EQ(bar.SendMessage(Bar::PBM_GETPOS), 120);
  bar.SendMessage(Bar::kSetMarqueeSize, 50);
  bar.SendMessage(Bar::PBM_SETPOS, 170);
  EXPECT_EQ(bar.SendMessage(Bar::PBM_GETPOS), 150);
  bar.SendMessage(Bar::PBM_SETMARQUEE, 0, 0);
  EXPECT_FALSE(bar.IsMarquee());
}

TEST(TextProgressCtrlTest, TheMarqueeBouncesBetweenTheEnds) {
  Bar::ResetMarqueeDirection();
  Bar bar;
  bar.SendMessage(Bar::PBM_SETRANGE32, 0, 10);
  bar.SendMessage(Bar::PBM_SETMARQUEE, 1, 0);
  // The limit is (120 × 10 + 0.5) / 100 = 12.
  for (int i = 0; i < 12; ++i) bar.MarqueeStep();
  EXPECT_EQ(bar.SendMessage(Bar::PBM_GETPOS), 12);
  bar.MarqueeStep();
  EXPECT_EQ(Bar::MarqueeDirection(), -1);
  EXPECT_EQ(bar.SendMessage(Bar::PBM_GETPOS), 11);
  Bar::ResetMarqueeDirection();
}

TEST(TextProgressCtrlTest, LayoutOfTheRegions) {
  Bar bar;
  bar.SendMessage(Bar::PBM_SETPOS, 50);
  // Client 0..202: the inner area is 1..201, the bar ends at 1 + 100.
  auto picture = bar.LayoutWith({0, 0, 202, 24}, L"50%", 20, 10);
  EXPECT_FALSE(picture.empty);
  EXPECT_EQ(picture.bar, (Math::RECT{1, 1, 101, 23}));
  EXPECT_EQ(picture.after, (Math::RECT{101, 1, 201, 23}));
  EXPECT_EQ(picture.before, Math::RECT{});
  EXPECT_EQ(picture.textX, 1 + (200 - 20) / 2);
  EXPECT_EQ(picture.textY, 1 + (22 - 10) / 2);
  // Marquee: a block of 20 % ending at the position.
  bar.SendMessage(Bar::PBM_SETMARQUEE, 1, 0);
  bar.SendMessage(Bar::PBM_SETPOS, 50);
  picture = bar.LayoutWith({0, 0, 202, 24}, L"", 0, 0);
  EXPECT_EQ(picture.before, (Math::RECT{1, 1, 61, 23}));
  EXPECT_EQ(picture.bar, (Math::RECT{61, 1, 101, 23}));
  bar.SendMessage(Bar::PBM_SETMARQUEE, 0, 0);
  // An empty range lays out nothing.
  bar.SendMessage(Bar::PBM_SETRANGE32, 0, 0);
  EXPECT_TRUE(bar.LayoutWith({0, 0, 202, 24}, L"x", 5, 5).empty);
}

// Whether one channel of a pixel (0xAARRGGBB) leads the others clearly (text ink over the bar's
// blue or the face's grey).
bool Mostly(std::uint32_t pixel, int shift) {
  const int channel = static_cast<int>((pixel >> shift) & 0xFF);
  int others = 0;
  for (int s : {16, 8, 0})
    if (s != shift) others = std::max(others, static_cast<int>((pixel >> s) & 0xFF));
  return channel > others + 40;
}

TEST(TextProgressCtrlTest, TheTextChangesColourAtTheBarsEndAndAnEmptyRangePaintsNothing) {
  Platform::Ui::TextProgressWindow window;
  window.Resize(202, 24);
  Bar bar(&window);
  bar.SendMessage(Bar::PBM_SETPOS, 50);
  bar.SendMessage(Bar::kShowPercent, 0);
  bar.SetWindowText(L"MMMMMMMMMMMMMMMMMMMM");
  bar.SendMessage(Bar::kSetTextColor, 0, 0x0000FF);  // red
  bar.SendMessage(Bar::kSetTextBarColor, 0, 0x00FF00);  // green
  window.Show();
  const KeloTest::PageImage image = KeloTest::Grab(window);
  ASSERT_EQ(image.width, 202);
  int lastGreen = -1, firstRed = image.width;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      if (Mostly(pixel, 8)) lastGreen = std::max(lastGreen, x);
      if (Mostly(pixel, 16)) firstRed = std::min(firstRed, x);
    }
  }
  // The bar ends at column 101: green text before it, red from it on, and both reach the split.
  EXPECT_LE(lastGreen, 100);
  EXPECT_GE(firstRed, 101);
  EXPECT_GE(lastGreen, 98);
  EXPECT_LE(firstRed, 103);

  bar.SendMessage(Bar::PBM_SETRANGE32, 0, 0);
  const KeloTest::PageImage empty = KeloTest::Grab(window);
  for (std::uint32_t pixel : empty.pixels) ASSERT_EQ(pixel, empty.pixels.front());
}

}  // namespace
}  // namespace text_progress_ctrl_test
