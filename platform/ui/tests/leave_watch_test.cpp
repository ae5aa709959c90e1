/*
 * Checks that leaving a window's client area is reported for as long as a watch object lives, and
 * that cursors set on a window reach its viewport. Leave events are sent by hand, so no real
 * pointer movement is needed.
 */
#include "platform/ui/leave_watch.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>

#include "platform/ui/cursor_picture.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace leave_watch_test {
namespace {

using namespace Platform::Ui;

struct Blank : ScrollViewHandler {
  void OnPaint(PaintSurface& surface, const Math::RECT& dirty) override { surface.Fill(dirty, 0xFFFFFFFF); }
};

// A scroll area's client area is its viewport, a separate child widget, so events and cursors are
// handled there and not on the outer widget.
QWidget* Viewport(Window& window) { return static_cast<QAbstractScrollArea*>(window.NativeWidget())->viewport(); }

TEST(LeaveWatch, ReportsEachLeaveOfTheClientAreaUntilItEnds) {
  Blank blank;
  ScrollViewWindow window(blank);
  window.Resize(200, 100);
  window.Show();
  int leaves = 0;
  {
    LeaveWatch watch(window, [&] { ++leaves; });
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Viewport(window), &leave);
    QApplication::sendEvent(Viewport(window), &leave);
    EXPECT_EQ(leaves, 2);
  }
  // The watch went out of scope with the block, so this leave must not be counted.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Viewport(window), &leave);
  EXPECT_EQ(leaves, 2);
  // Subtracting two converted points cancels the window's unknown position on the screen.
  const Math::IntegerPoint origin = ClientToScreen(window, {0, 0});
  const Math::IntegerPoint moved = ClientToScreen(window, {10, 5});
  EXPECT_EQ(moved.x - origin.x, 10);
  EXPECT_EQ(moved.y - origin.y, 5);
}

TEST(CursorPicture, ShowsOverTheClientAreaWithItsHotSpot) {
  Blank blank;
  ScrollViewWindow window(blank);
  // 4 x 4 needs 16 pixels; the hot spot is at (1, 2).
  CursorPicture picture{4, 4, 1, 2, std::vector<std::uint32_t>(16, 0xFF000000u)};
  ShowCursorPicture(window, picture);
  const QCursor shown = Viewport(window)->cursor();
  EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
  EXPECT_EQ(shown.hotSpot(), QPoint(1, 2));
  picture.pixels.pop_back();  // a picture whose pixels do not match its size shows the arrow
  ShowCursorPicture(window, picture);
  EXPECT_EQ(Viewport(window)->cursor().shape(), Qt::ArrowCursor);
  ShowSystemCursor(window, CursorShape::IBeam);
  EXPECT_EQ(Viewport(window)->cursor().shape(), Qt::IBeamCursor);
}

}  // namespace
}  // namespace leave_watch_test
}  // namespace UiTest
