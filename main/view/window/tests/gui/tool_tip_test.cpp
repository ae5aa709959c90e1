// The view's tool tip: how its text is wrapped, when it shows and when it goes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "main/view/window/tool_tip.h"
#include "platform/manual_timer_service.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/tip_window.h"

namespace tool_tip_test {
namespace {

// The lengths of the lines of a wrapped text.
std::vector<std::size_t> LineLengths(const std::wstring& text) {
  std::vector<std::size_t> lengths;
  std::size_t start = 0;
  for (std::size_t end = text.find(L'\n'); end != std::wstring::npos; end = text.find(L'\n', start)) {
    lengths.push_back(end - start);
    start = end + 1;
  }
  lengths.push_back(text.size() - start);
  return lengths;
}

std::wstring WithSpaceAt(std::size_t length, std::size_t space) {
  std::wstring text(length, L'x');
  text[space] = L' ';
  return text;
}

TEST(ToolTipTest, LongTextsAreWrappedNearEveryHundredCharacters) {
  struct Case {
    const char* name;
    std::wstring text;
    std::vector<std::size_t> lines;
  };
  const Case cases[] = {
      {"short", std::wstring(99, L'x'), {99}},
      {"no spaces: a break at 100 and 200 of the result", std::wstring(250, L'x'), {100, 99, 51}},
      {"a space a little before the place", WithSpaceAt(150, 97), {97, 52}},
      {"a space a little after the place", WithSpaceAt(150, 103), {103, 46}},
      {"a space too far after the place", WithSpaceAt(150, 104), {100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LineLengths(View::WrapTipText(c.text, 100)), c.lines);
  }
}

TEST(ToolTipTest, TheHoverRectangleKeepsItsCornerAndALimitedSize) {
  const Math::Rectangle clamped = View::ClampTipRect(Math::Rectangle(10, 20, 5000, 30));
  EXPECT_EQ(clamped, Math::Rectangle(10, 20, 10 + View::ToolTip::kMaxHoverWidth, 30));
}

class ToolTipShowTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = Platform::TimerService::Install(timers); }
  void TearDown() override { Platform::TimerService::Install(previous_); }

  std::shared_ptr<Platform::ManualTimerService> timers = std::make_shared<Platform::ManualTimerService>();
  Math::Point cursor{15, 15};
  View::ToolTip tip{[this] { return cursor; },
                    [](const Math::Point& p) {
                      return Math::IntegerPoint{static_cast<int>(p.x), static_cast<int>(p.y)};
                    }};
  const Math::Rectangle hover{10, 10, 100, 40};

 private:
  std::shared_ptr<Platform::TimerService> previous_;
};

TEST_F(ToolTipShowTest, ShowsAfterItsDelayWithABoldTitle) {
  tip.SetTexts(L"Title", L"https://example.org/");
  ASSERT_TRUE(tip.Show(hover, Math::Point(15, 15), 500, 0));
  EXPECT_TRUE(tip.IsPending());
  EXPECT_FALSE(tip.IsVisible());
  // A second request while one waits is ignored.
  EXPECT_FALSE(tip.Show(hover, Math::Point(20, 20), 500, 0));
  timers->Advance(500);
  KeloTest::ProcessEvents();
  EXPECT_TRUE(tip.IsVisible());
  ASSERT_EQ(tip.Window().Runs().size(), 2u);
  EXPECT_TRUE(tip.Window().Runs()[0].bold);
  EXPECT_EQ(tip.Window().Runs()[1].text, L"https://example.org/");
}

TEST_F(ToolTipShowTest, NothingShowsWithoutTextsOrWhenThePointerHasLeft) {
  tip.SetTexts(L"", L"");
  EXPECT_FALSE(tip.Show(hover, Math::Point(15, 15), 0, 0));
  tip.SetTexts(L"", L"text");
  ASSERT_TRUE(tip.Show(hover, Math::Point(15, 15), 500, 0));
  cursor = Math::Point(200, 200);
  timers->Advance(500);
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_FALSE(tip.IsPending());
}

TEST_F(ToolTipShowTest, GoesWhenThePointerLeavesOrAButtonIsPressedOrItsTimeIsUp) {
  tip.SetTexts(L"", L"text");
  ASSERT_TRUE(tip.Show(hover, Math::Point(15, 15), 0, 0));
  EXPECT_TRUE(tip.IsVisible());
  tip.OnPointerMove(Math::Point(50, 30));
  EXPECT_TRUE(tip.IsVisible());
  tip.OnPointerMove(Math::Point(150, 30));
  EXPECT_FALSE(tip.IsVisible());

  ASSERT_TRUE(tip.Show(hover, Math::Point(15, 15), 0, 0));
  tip.OnButtonPress();
  EXPECT_FALSE(tip.IsVisible());

  ASSERT_TRUE(tip.Show(hover, Math::Point(15, 15), 0, 1000));
  timers->Advance(999);
  EXPECT_TRUE(tip.IsVisible());
  timers->Advance(1);
  EXPECT_FALSE(tip.IsVisible());
}

}  // namespace
}  // namespace tool_tip_test
