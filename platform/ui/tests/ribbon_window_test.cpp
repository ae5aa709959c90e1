#include "platform/ui/ribbon_window.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

#include <string>
#include <vector>

#include "platform/ui/icon_list.h"
#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace ribbon_window_test {
namespace {

using namespace Platform::Ui;
using Kind = RibbonHost::ControlKind;

std::vector<unsigned char> Png(QColor colour, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

TEST(RibbonWindowTest, ControlsReportTheirUseAfterTheClickAndAMissingImageLeavesTheCaption) {
  IconList::Clear();
  const std::vector<unsigned char> png = Png(Qt::blue, 32);
  ASSERT_TRUE(IconList::Add(2324, 32, png.data(), png.size()));
  EXPECT_FALSE(IconList::Add(2325, 32, png.data(), 10));
  RibbonWindow ribbon;
  const int tab = ribbon.AddTab(2211);
  const int group = ribbon.AddGroup(tab, 2216);
  const int zoomIn = ribbon.AddControl(group, 2324, Kind::Button);
  const int zoomOut = ribbon.AddControl(group, 2325, Kind::Button);
  const int field = ribbon.AddControl(group, 2315, Kind::Edit);
  ribbon.SetCaption(zoomIn, L"Zoom In");
  ribbon.SetCaption(zoomOut, L"Zoom Out");
  ribbon.SetCaption(tab, L"VIEW");
  ribbon.Resize(900, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();

  auto* in = static_cast<QToolButton*>(ribbon.ControlWidget(zoomIn));
  auto* out = static_cast<QToolButton*>(ribbon.ControlWidget(zoomOut));
  // A large button shows its caption in two lines under its image.
  EXPECT_EQ(in->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(in->text(), QStringLiteral("Zoom\nIn"));
  EXPECT_FALSE(in->icon().isNull());
  EXPECT_EQ(out->toolButtonStyle(), Qt::ToolButtonTextOnly);
  EXPECT_TRUE(out->icon().isNull());

  std::vector<int> used;
  ribbon.onExecute = [&](int handle) { used.push_back(handle); };
  std::wstring typed;
  ribbon.onTextChanged = [&](int, const std::wstring& text) { typed = text; };
  // Without an image the button shows its caption alone, in one line.
  ASSERT_TRUE(KeloTest::ClickButton(ribbon, L"Zoom Out"));
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return used == std::vector<int>{zoomOut}; }));
  // A disabled control shows so.
  ribbon.SetEnabled(zoomIn, false);
  EXPECT_FALSE(in->isEnabled());

  // The field and the label behind it.
  ribbon.SetText(field, L"3");
  ribbon.SetLabel(field, L" of 17");
  auto* edit = static_cast<QWidget*>(ribbon.ControlWidget(field))->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("3"));
  edit->setFocus();
  KeloTest::TypeText(ribbon, "12");
  EXPECT_EQ(typed, L"312");
  IconList::Clear();
}

TEST(RibbonWindowTest, NarrowGroupsFoldFromTheRightButNotThoseThatNeverShrink) {
  RibbonWindow ribbon;
  const int tab = ribbon.AddTab(2203);
  std::vector<int> groups;
  for (int g = 0; g < 4; ++g) {
    const int group = ribbon.AddGroup(tab, 3000 + g);
    ribbon.SetCaption(group, L"Group " + std::to_wstring(g));
    for (int c = 0; c < 6; ++c) {
      const int control = ribbon.AddControl(group, 4000 + g * 10 + c, Kind::Button);
      ribbon.SetCaption(control, L"A rather long caption " + std::to_wstring(c));
      ribbon.SetBeginGroup(control, c % 3 == 0);
    }
    groups.push_back(group);
  }
  ribbon.SetReduceLevel(groups[3], 0);
  ribbon.Resize(2400, 160);
  ribbon.Show();
  KeloTest::ProcessEvents();
  for (int group : groups) EXPECT_FALSE(ribbon.IsFolded(group));

  ribbon.Resize(700, 160);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return ribbon.IsFolded(groups[2]); }));
  // From the right: a folded group has only folded ones after it, but the one that never shrinks.
  EXPECT_FALSE(ribbon.IsFolded(groups[3]));
  for (int g = 0; g < 2; ++g)
    if (ribbon.IsFolded(groups[g])) EXPECT_TRUE(ribbon.IsFolded(groups[g + 1])) << g;

  ribbon.Resize(2400, 160);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !ribbon.IsFolded(groups[2]); }));
}

}  // namespace
}  // namespace ribbon_window_test
}  // namespace UiTest
