#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

#include "demo_sheet_view.h"
#include "platform/ui/cursor_table.h"
#include "platform/ui/modal.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace UiTest {
namespace window_test {
namespace {

using namespace Platform::Ui;

TEST(WindowTest, FocusCaptureCursorAndResolution) {
  DemoSheetView demo;
  ScrollViewWindow window(demo);
  window.Resize(120, 90);
  window.Show();
  EXPECT_EQ(window.Dpi(), 96);
  const Math::RECT client = window.ClientRect();
  EXPECT_EQ(client.left, 0);
  EXPECT_GT(client.right, 0);

  window.SetFocus();
  KeloTest::ProcessEvents();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return window.HasFocus(); }));

  auto* viewport = static_cast<QWidget*>(window.NativeWidget())->findChild<QWidget*>("qt_scrollarea_viewport");
  ASSERT_NE(viewport, nullptr);
  // The viewport takes the mouse: the scroll area's frame would drop the moves and releases.
  window.SetCapture();
  EXPECT_TRUE(window.HasCapture());
  EXPECT_EQ(QWidget::mouseGrabber(), viewport);
  window.ReleaseCapture();
  EXPECT_FALSE(window.HasCapture());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  // A modal that opens while the window holds the mouse (a click whose command asks something)
  // takes it back for good: after it, the other windows take clicks again.
  window.SetCapture();
  {
    KeloTest::ScriptedResponder responder;
    responder.MessageBox(DialogResult::Ok);
    MessageBoxRequest request;
    request.text = L"Saved.";
    EXPECT_EQ(Modal::MessageBox(request), DialogResult::Ok);
  }
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_FALSE(window.HasCapture());
  window.ReleaseCapture();

  CursorTable::Set(7, CursorShape::IBeam);
  window.SetCursor(7);
  EXPECT_EQ(viewport->cursor().shape(), Qt::IBeamCursor);
  // Indexes outside the table read as the arrow.
  EXPECT_EQ(CursorTable::Get(-1), CursorShape::Arrow);
  EXPECT_EQ(CursorTable::Get(CursorTable::Size), CursorShape::Arrow);
}

TEST(WindowTest, TheTestsSeeOnlyTheDejaVuFonts) {
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  for (const QString& family : families) {
    // The generic names resolve to DejaVu too.
    const QString resolved = QFontInfo(QFont(family)).family();
    EXPECT_TRUE(resolved.startsWith("DejaVu")) << family.toStdString() << " -> " << resolved.toStdString();
  }
}

}  // namespace
}  // namespace window_test
}  // namespace UiTest
