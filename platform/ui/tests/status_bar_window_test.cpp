#include "platform/ui/status_bar_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace status_bar_window_test {
namespace {

using namespace Platform::Ui;
using Kind = StatusBarHost::PaneKind;

TEST(StatusBarWindowTest, PanesKeepTheirWidthsAndReportClicksKeysAndSliderSteps) {
  StatusBarWindow bar;
  const int button = bar.AddPane(2323, Kind::Button);
  const int edit = bar.AddPane(2314, Kind::Edit);
  const int spacer = bar.AddPane(1915, Kind::Spacer);
  const int slider = bar.AddPane(2573, Kind::Slider);
  bar.SetWidth(button, 22);
  bar.SetWidth(edit, 40);
  bar.SetWidth(slider, 130);
  bar.SetStretch(spacer, true);
  bar.Resize(600, 24);
  bar.Show();
  KeloTest::ProcessEvents();
  EXPECT_EQ(bar.FindPane(2573), slider);
  EXPECT_EQ(bar.GetLeft(edit), 22);
  EXPECT_GT(bar.MeasureText(L"1234"), bar.MeasureText(L"1"));

  std::vector<int> clicks;
  bar.onClick = [&](int index) { clicks.push_back(index); };
  QTest::mouseClick(static_cast<QToolButton*>(bar.PaneWidget(button)), Qt::LeftButton);
  EXPECT_EQ(clicks, std::vector<int>{button});
  // The owner decides the checked look.
  EXPECT_FALSE(static_cast<QToolButton*>(bar.PaneWidget(button))->isChecked());

  // Keys reach the owner first; the edit shows only what the owner sets.
  std::wstring typed;
  bar.onEditInput = [&](int index, const InputEvent& event) {
    if (index != edit || event.kind != InputKind::Char) return false;
    typed += static_cast<wchar_t>(event.character);
    bar.SetText(edit, typed);
    return true;
  };
  auto* line = static_cast<QLineEdit*>(bar.PaneWidget(edit));
  line->setFocus();
  QTest::keyClicks(line, "12");
  EXPECT_EQ(typed, L"12");
  EXPECT_EQ(line->text().toStdWString(), L"12");

  std::vector<std::pair<int, int>> steps;
  bar.onSlider = [&](int, int code, int position) { steps.emplace_back(code, position); };
  bar.SetSliderPosition(slider, 500);
  static_cast<QSlider*>(bar.PaneWidget(slider))->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].first, StatusBarHost::kPageDown);
  EXPECT_EQ(bar.GetSliderPosition(slider), 550);
}

// A find box disabled while its search runs and enabled after keeps the typing: the focus that
// disabling pushed on to the next pane comes back to it.
TEST(StatusBarWindowTest, APaneDisabledAndEnabledAgainTakesBackItsFocus) {
  StatusBarWindow bar;
  const int find = bar.AddPane(2314, Kind::Edit);
  const int page = bar.AddPane(2315, Kind::Edit);
  bar.Resize(600, 24);
  bar.Show();
  auto* findLine = static_cast<QLineEdit*>(bar.PaneWidget(find));
  auto* pageLine = static_cast<QLineEdit*>(bar.PaneWidget(page));
  findLine->window()->activateWindow();
  findLine->setFocus();
  KeloTest::ProcessEvents();
  ASSERT_TRUE(findLine->hasFocus());
  bar.SetEnabled(find, false);
  KeloTest::ProcessEvents();
  EXPECT_FALSE(findLine->hasFocus());
  bar.SetEnabled(find, true);
  KeloTest::ProcessEvents();
  EXPECT_TRUE(findLine->hasFocus());
  EXPECT_FALSE(pageLine->hasFocus());
  // A pane disabled without the focus takes none when enabled.
  bar.SetEnabled(page, false);
  bar.SetEnabled(page, true);
  EXPECT_TRUE(findLine->hasFocus());
}

}  // namespace
}  // namespace status_bar_window_test
}  // namespace UiTest
