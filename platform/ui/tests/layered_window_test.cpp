/*
 * Exercises a window that draws from its own picture, first as a top-level window and then as an
 * overlay inside a parent. The tests paint known colours into the picture, show the window and
 * compare what comes out: widget flags and shape for the top level, pixels grabbed from the parent
 * for the overlay. The longest test stacks three layers, a dialog embedded in an overlay in a
 * parent, and follows both pixels and key presses through them. Qt state is read through the
 * native widget wherever the window class itself gives no answer.
 */
#include "platform/ui/layered_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

#include "platform/ui/dialog.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace layered_window_test {
namespace {

using namespace Platform::Ui;

// The cast is unchecked, so it relies on the native widget really being a QWidget.
QWidget* Widget(Window& window) { return static_cast<QWidget*>(window.NativeWidget()); }

// A 40 x 20 picture: its left half opaque red, its right half fully transparent.
void FillHalf(LayeredWindow& window) {
  // Colours are 0xAARRGGBB and rectangles are left, top, right, bottom with the right and bottom
  // edges excluded. The clear comes first because the red fill covers just x 0 to 19, and x 20 to
  // 39 must be transparent.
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
  // An ASSERT, because the shape checks below mean something only without a compositor; with one,
  // the test stops here.
  ASSERT_FALSE(LayeredWindow::HasCompositor());
  EXPECT_TRUE(window.IsShaped());
  // x = 5 falls in the red half and x = 30 in the transparent half, so the shape has to follow the
  // picture's alpha and not its 40 x 20 bounds.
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
  // Compared for equality under the type mask because Qt::Tool contains the Qt::Window bit: a
  // plain bit test for Qt::Window would pass for both types.
  EXPECT_EQ(Widget(window)->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  window.ShowInTaskbar(true);
  EXPECT_TRUE(window.IsInTaskbar());
  EXPECT_EQ(Widget(window)->windowFlags() & Qt::WindowType_Mask, Qt::Window);
  // Changing the window type must not lose the frameless hint.
  EXPECT_TRUE(Widget(window)->windowFlags() & Qt::FramelessWindowHint);
  window.Show();
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(Widget(window), &press);
  }
  // Pending events run before the check, so a close that a key had merely queued would show up
  // too.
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
  // Grabbing the parent renders its child widgets as well, so this reads the blended result. The
  // mask drops the alpha byte and leaves RGB.
  auto shown = [&](int x, int y) {
    return static_cast<std::uint32_t>(Widget(parent)->grab().toImage().pixel(x, y)) & 0xFFFFFFu;
  };
  // Coordinates are the parent's. With the bar at (10, 10), (15, 15) is the picture's (5, 5) in
  // the red half, and (40, 15) is its (30, 5) in the transparent half.
  EXPECT_EQ(shown(15, 15), 0xFF0000u);
  EXPECT_EQ(shown(40, 15), 0xFFFFFFu);  // the transparent half shows the parent
  bar.SetAlpha(0);
  EXPECT_EQ(bar.Alpha(), 0);
  EXPECT_EQ(shown(15, 15), 0xFFFFFFu);
  bar.SetAlpha(128);
  const std::uint32_t half = shown(15, 15);
  // Red over white keeps red at 255 at any alpha, so blue carries the proof: 255 * (255 - 128) /
  // 255 = 127. The tolerances absorb rounding.
  EXPECT_NEAR(static_cast<int>(half >> 16), 255, 1);
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 2);
  EXPECT_FALSE(bar.IsShaped());

  int entered = 0;
  bar.onPointerEntered = [&] { ++entered; };
  // The points are local, scene and global: (1, 1) in a bar placed at (10, 10) is (11, 11) in the
  // parent.
  QEnterEvent enter(QPointF(1, 1), QPointF(11, 11), QPointF(11, 11));
  QApplication::sendEvent(Widget(bar), &enter);
  EXPECT_EQ(entered, 1);
  // The bar is 40 wide, so x = 2 is over it and x = 60 is past its right edge.
  QCursor::setPos(Widget(bar)->mapToGlobal(QPoint(2, 2)));
  EXPECT_TRUE(bar.IsPointerOver());
  QCursor::setPos(Widget(bar)->mapToGlobal(QPoint(60, 2)));
  EXPECT_FALSE(bar.IsPointerOver());
}

// A parent that records the keys it gets.
struct KeyLog : Blank {
  void OnInput(const InputEvent& event) override {
    if (event.kind == InputKind::KeyDown) keys.push_back(event.virtualKey);
  }
  std::vector<int> keys;
};

// A bar's controls on an overlay: cut to their rectangles, a button drawn by its pictures, all
// fading with the overlay, keys of the button going to the parent, handed back when it goes.
TEST(LayeredWindow, AnEmbeddedDialogShowsOnlyItsControlsFadesAndRoutesKeys) {
  KeyLog log;
  ScrollViewWindow parent(log);
  parent.Resize(100, 60);
  parent.Show();
  // Held by pointer so that the test can destroy the bar while the dialog and the parent are still
  // alive.
  auto bar = std::make_unique<LayeredWindow>(&parent);
  bar->Picture().Resize(60, 20);
  bar->Picture().Fill({0, 0, 60, 20}, 0xFF000000);
  bar->Show();
  bar->MoveTo(10, 10);
  bar->Redraw();

  constexpr int kButton = 1, kBox = 2;
  Dialog controls({L"", 40, 20, {{kButton, ControlKind::PushButton, L""}, {kBox, ControlKind::Edit, L""}}});
  controls.SetClientSize(60, 20);
  controls.MoveItem(kButton, {0, 0, 10, 10});
  controls.MoveItem(kBox, {30, 0, 50, 14});
  PaintSurface red, green, blue;
  for (auto [surface, colour] : {std::pair{&red, 0xFFFF0000u}, {&green, 0xFF00FF00u}, {&blue, 0xFF0000FFu}}) {
    surface->Resize(10, 10);
    surface->Fill({0, 0, 10, 10}, colour);
  }
  // Pictures are refused for an edit, and for a button that lacks the first picture. A missing
  // third picture is accepted.
  EXPECT_FALSE(controls.SetItemPictures(kBox, {&red, nullptr, nullptr, nullptr}));
  EXPECT_FALSE(controls.SetItemPictures(kButton, {nullptr, &green, nullptr, nullptr}));
  ASSERT_TRUE(controls.SetItemPictures(kButton, {&red, &green, nullptr, &blue}));
  // The answer is an index into the four pictures: 0 for the enabled button at rest, 3 for the
  // disabled one.
  EXPECT_EQ(controls.ItemPictureShown(kButton), 0);
  controls.EnableItem(kButton, false);
  EXPECT_EQ(controls.ItemPictureShown(kButton), 3);
  controls.EnableItem(kButton, true);
  controls.ClipToItems();
  // (5, 5) is inside the button; (20, 15) lies between the button, which ends at x = 10, and the
  // box, which starts at x = 30.
  EXPECT_TRUE(Widget(controls)->mask().contains(QPoint(5, 5)));
  EXPECT_FALSE(Widget(controls)->mask().contains(QPoint(20, 15)));
  bar->Embed(controls, 0, 0);

  auto shown = [&](int x, int y) {
    return static_cast<std::uint32_t>(Widget(parent)->grab().toImage().pixel(x, y)) & 0xFFFFFFu;
  };
  EXPECT_EQ(shown(15, 15), 0xFF0000u) << "the button's picture";
  EXPECT_EQ(shown(35, 25), 0x000000u) << "the bar's picture between the controls";
  bar->SetAlpha(128);
  const std::uint32_t half = shown(15, 15);
  // Green tells the outcomes apart. A button that stayed opaque would give 0, and one blended
  // separately over the already faded black bar about 63. Fading button and bar as one layer over
  // the white parent gives 127.
  EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 127, 3) << "the button fades with the bar";
  bar->SetAlpha(255);
  EXPECT_EQ(shown(15, 15), 0xFF0000u);

  // The list names the exceptions: the box keeps its keys while the button's go to the parent.
  controls.RouteKeys(&parent, {kBox});
  controls.FocusItem(kButton);
  KeloTest::PressKeyOnFocus(controls, Qt::Key_Right);
  EXPECT_EQ(log.keys, std::vector<int>{VirtualKey::Right});
  controls.FocusItem(kBox);
  KeloTest::PressKeyOnFocus(controls, Qt::Key_Right);
  KeloTest::PressKeyOnFocus(controls, Qt::Key_Up);  // the edit leaves it, and it goes no further
  KeloTest::PressKeyOnFocus(controls, Qt::Key_Escape);
  EXPECT_EQ(log.keys.size(), 1u) << "the box keeps its keys";

  // Qt deletes child widgets with their parent, and this dialog lives on the stack, so the bar has
  // to release it before its own widget goes.
  bar.reset();
  EXPECT_EQ(Widget(controls)->parentWidget(), nullptr) << "handed back, not deleted with the bar";
  EXPECT_FALSE(controls.IsVisible());
}

TEST(LayeredWindow, DrawsTextIntoThePicture) {
  LayeredWindow window;
  window.Picture().Resize(80, 30);
  window.Picture().Fill({0, 0, 80, 30}, 0xFFFFFFFF);
  window.DrawText(L"Hi", 4, 4, L"Tahoma", 11, 0xFF0072C6);
  // Counts exact matches only. Smoothed glyph edges blend with the white background and are not
  // counted, so the test asks for more than none and not for a fixed number.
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
