#include "platform/ui/layered_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

#include "platform/ui/scroll_view_window.h"
#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace layered_window_test {
namespace {

using namespace Platform::Ui;

QWidget* Widget(Window& window) { return static_cast<QWidget*>(window.NativeWidget()); }

// A 40 x 20 picture: its left half opaque red, its right half fully transparent.
void FillHalf(LayeredWindow& window) {
  window.Picture().Resize(40, 20);
  window.Picture().Fill({0, 0, 40, 20}, 0x00000000);
  window.Picture().Fill({0, 0, 20, 20}, 0xFFFF0000);
}

TEST(LayeredWindow, TopLevelTakesThePictureSizeAndIsShapedWithoutACompositor) {
  LayeredWindow window;
  EXPECT_FALSE(window.IsOverlay());
  EXPECT_TRUE(window.IsTopmost());
  EXPECT_TRUE(Widget(window)->windowFlags() & Qt::WindowStaysOnTopHint);
  FillHalf(window);
  window.Redraw();
  window.Show();
  window.Redraw();
  const Math::RECT r = window.Rect();
  EXPECT_EQ(r.right - r.left, 40);
  EXPECT_EQ(r.bottom - r.top, 20);
  ASSERT_FALSE(LayeredWindow::HasCompositor());
  EXPECT_TRUE(window.IsShaped());
  EXPECT_TRUE(window.ShapeContains(5, 5));
  EXPECT_FALSE(window.ShapeContains(30, 5));

  LayeredWindow plain(nullptr, false);
  EXPECT_FALSE(plain.IsTopmost());
  EXPECT_FALSE(Widget(plain)->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(LayeredWindow, TaskbarEntryAndKeysThatDoNotClose) {
  LayeredWindow window;
  FillHalf(window);
  EXPECT_FALSE(window.IsInTaskbar());
  EXPECT_EQ(Widget(window)->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  window.ShowInTaskbar(true);
  EXPECT_TRUE(window.IsInTaskbar());
  EXPECT_EQ(Widget(window)->windowFlags() & Qt::WindowType_Mask, Qt::Window);
  EXPECT_TRUE(Widget(window)->windowFlags() & Qt::FramelessWindowHint);
  window.Show();
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(Widget(window), &press);
  }
  KeloTest::ProcessEvents();
  EXPECT_TRUE(window.IsVisible());
}

struct Blank : ScrollViewHandler {
  void OnPaint(PaintSurface& surface, const Math::RECT& dirty) override { surface.Fill(dirty, 0xFFFFFFFF); }
};

TEST(LayeredWindow, OverlayBlendsItsPictureAtItsAlphaInsideTheParent) {
  Blank blank;
  ScrollViewWindow parent(blank);
  parent.Resize(100, 60);
  parent.Show();
  LayeredWindow bar(&parent);
  EXPECT_TRUE(bar.IsOverlay());
  FillHalf(bar);
  bar.Show();
  bar.MoveTo(10, 10);
  bar.Redraw();
  auto shown = [&](int x, int y) {
    return static_cast<std::uint32_t>(Widget(parent)->grab().toImage().pixel(x, y)) & 0xFFFFFFu;
  };
  EXPECT_EQ(shown(15, 15), 0xFF0000u);
  EXPECT_EQ(shown(40, 15), 0xFFFFFFu);  // the transparent half shows the parent
  bar.SetAlpha(0);
  EXPECT_EQ(bar.Alpha(), 0);
  EXPECT_EQ(shown(15, 15), 0xFFFFFFu);
  bar.SetAlpha(128);
  const std::uint32_t half = shown(15, 15);
  EXPECT_NEAR(static_cast<int>(half >> 16), 255, 1);
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 2);
  EXPECT_FALSE(bar.IsShaped());

  int entered = 0;
  bar.onPointerEntered = [&] { ++entered; };
  QEnterEvent enter(QPointF(1, 1), QPointF(11, 11), QPointF(11, 11));
  QApplication::sendEvent(Widget(bar), &enter);
  EXPECT_EQ(entered, 1);
  QCursor::setPos(Widget(bar)->mapToGlobal(QPoint(2, 2)));
  EXPECT_TRUE(bar.IsPointerOver());
  QCursor::setPos(Widget(bar)->mapToGlobal(QPoint(60, 2)));
  EXPECT_FALSE(bar.IsPointerOver());
}

TEST(LayeredWindow, DrawsTextIntoThePicture) {
  LayeredWindow window;
  window.Picture().Resize(80, 30);
  window.Picture().Fill({0, 0, 80, 30}, 0xFFFFFFFF);
  window.DrawText(L"Hi", 4, 4, L"Tahoma", 11, 0xFF0072C6);
  int coloured = 0;
  for (int y = 4; y < 20; ++y)
    for (int x = 4; x < 30; ++x)
      if (window.Picture().Pixel(x, y) == 0xFF0072C6u) ++coloured;
  EXPECT_GT(coloured, 0);
  EXPECT_EQ(window.Picture().Pixel(60, 25), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace layered_window_test
}  // namespace UiTest
