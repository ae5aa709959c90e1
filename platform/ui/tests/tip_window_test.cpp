#include "platform/ui/tip_window.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ui/screen.h"

namespace UiTest {
namespace tip_window_test {
namespace {

using namespace Platform::Ui;

TEST(TipWindowTest, ShowsItsTextAndStaysOnTheScreen) {
  const Screen screen = Screen::Primary();
  ASSERT_GT(screen.bounds.right, 0);
  struct Case {
    const char* name;
    Math::IntegerPoint at;
  };
  const Case cases[] = {
      {"inside", {100, 100}},
      {"past the bottom-right corner", {screen.workArea.right + 50, screen.workArea.bottom + 50}},
      {"before the top-left corner", {screen.workArea.left - 50, screen.workArea.top - 50}},
  };
  for (const Case& c : cases) {
    TipWindow tip;
    tip.ShowAt(L"Page 3 of 12", c.at);
    EXPECT_TRUE(tip.IsVisible()) << c.name;
    EXPECT_EQ(tip.Text(), L"Page 3 of 12");
    const QRect shown = static_cast<QWidget*>(tip.NativeWidget())->frameGeometry();
    EXPECT_GE(shown.left(), screen.workArea.left) << c.name;
    EXPECT_GE(shown.top(), screen.workArea.top) << c.name;
    EXPECT_LE(shown.right() + 1, screen.workArea.right) << c.name;
    EXPECT_LE(shown.bottom() + 1, screen.workArea.bottom) << c.name;
  }
}

TEST(ScreenTest, PointsOffEveryScreenFallBackToThePrimary) {
  const Screen primary = Screen::Primary();
  EXPECT_EQ(Screen::At({-100000, -100000}).bounds, primary.bounds);
  EXPECT_EQ(primary.dpi, 96);
  EXPECT_FALSE(Screen::All().empty());
}

}  // namespace
}  // namespace tip_window_test
}  // namespace UiTest
