/*
 * Feeds a ScrollViewWindow with scroll bar actions, wheel turns, key and focus events, size
 * changes and invalidations, then checks what came out. Results are read at two ends: what the
 * window tells its ScrollViewHandler, kept by small recording handlers, and the pixels and scroll
 * state the window holds. Each handler is declared before its window, so it is destroyed after the
 * window that calls it. Tests that need a paint or a new layout first wait or process events,
 * because showing a window does not by itself mean it has painted.
 */
#include "platform/ui/scroll_view_window.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <vector>

#include "demo_sheet_view.h"
#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace scroll_view_window_test {
namespace {

using namespace Platform::Ui;

// Records every input and scroll request of a plain view.
struct Recorder : ScrollViewHandler {
  std::vector<InputEvent> inputs;
  std::vector<std::pair<int, int>> scrolls;  // code, position
  void OnPaint(PaintSurface& surface, const Math::RECT& dirty) override { surface.Fill(dirty, 0xFFFFFFFF); }
  void OnInput(const InputEvent& input) override { inputs.push_back(input); }
  void OnScroll(ScrollBar, int code, int position) override { scrolls.emplace_back(code, position); }
  // Filters the recording down to the pressed keys in order of arrival. Key-ups and other input
  // are left out, so a test can compare the whole list and catch a missing press as well as a
  // doubled one.
  std::vector<int> KeyDowns() const {
    std::vector<int> keys;
    for (const auto& i : inputs) {
      if (i.kind == InputKind::KeyDown) keys.push_back(i.virtualKey);
    }
    return keys;
  }
};

// Drops the alpha byte, so that opaque ARGB constants compare equal to pixels without alpha:
// 0xFF0000FF becomes 0x0000FF.
std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

TEST(ScrollViewWindowTest, DemoPaintsBackgroundSheetAndFrameExactly) {
  DemoSheetView demo;
  ScrollViewWindow window(demo);
  demo.window = &window;
  window.Resize(260, 240);
  window.Show();
  const KeloTest::PageImage image = KeloTest::Grab(window);
  ASSERT_GT(image.width, 0);
  // Pixels lie row by row. The cast comes before the multiplication, so the index is computed in
  // std::size_t and not in int.
  auto at = [&](int x, int y) { return image.pixels[static_cast<std::size_t>(y) * image.width + x]; };
  const Math::RECT sheet = DemoSheetView::SheetRect(0);
  struct Probe {
    const char* where;
    int x, y;
    std::uint32_t colour;
  };
  // The frame is one pixel wide and lies just outside the sheet rectangle, whose right edge is
  // exclusive: right - 1 is still sheet, right is frame and right + 1 is background again. An
  // error of one pixel at these edges therefore changes a probed colour.
  const Probe probes[] = {
      {"background corner", 0, 0, Rgb(DemoSheetView::Background)},
      {"background left of the frame", sheet.left - 2, sheet.top + 10, Rgb(DemoSheetView::Background)},
      {"frame left", sheet.left - 1, sheet.top + 10, Rgb(DemoSheetView::FrameColor)},
      {"frame top", sheet.left + 10, sheet.top - 1, Rgb(DemoSheetView::FrameColor)},
      {"frame top-left corner", sheet.left - 1, sheet.top - 1, Rgb(DemoSheetView::FrameColor)},
      {"frame right", sheet.right, sheet.top + 10, Rgb(DemoSheetView::FrameColor)},
      {"sheet first pixel", sheet.left, sheet.top, Rgb(DemoSheetView::Sheet)},
      {"sheet last column", sheet.right - 1, sheet.top + 10, Rgb(DemoSheetView::Sheet)},
      {"background right of the frame", sheet.right + 1, sheet.top + 10, Rgb(DemoSheetView::Background)},
  };
  for (const Probe& p : probes) {
    ASSERT_LT(p.x, image.width) << p.where;
    EXPECT_EQ(at(p.x, p.y), p.colour) << p.where;
  }
}

TEST(ScrollViewWindowTest, ViewportMovesOnlyWhenTheHandlerScrolls) {
  Recorder recorder;
  ScrollViewWindow window(recorder);
  window.Resize(200, 200);
  // With a page of 100 in 0..999 the position can run from 0 to 900. Starting at 50 leaves room
  // both ways, so a bar that moved by itself would no longer read 50.
  window.SetScrollInfo(ScrollBar::Vertical, {0, 999, 100, 50});
  window.Show();
  auto* area = static_cast<QAbstractScrollArea*>(window.NativeWidget());
  QScrollBar* bar = area->verticalScrollBar();
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  // Stops the test here on a wrong count, since the next lines index into the vector.
  ASSERT_EQ(recorder.scrolls.size(), 3u);
  EXPECT_EQ(recorder.scrolls[0].first, ScrollCode::PageDown);
  EXPECT_EQ(recorder.scrolls[1].first, ScrollCode::LineUp);
  EXPECT_EQ(recorder.scrolls[2].first, ScrollCode::Bottom);
  // The handler did not move it: the bar stays where it was put.
  EXPECT_EQ(bar->value(), 50);
  EXPECT_EQ(window.GetScrollInfo(ScrollBar::Vertical).position, 50);

  // Dragging the thumb: tracking positions, then the final one and the end of the scroll.
  recorder.scrolls.clear();
  // The slider has to be down before it moves for this to count as a drag; letting it go produces
  // the last two entries. EndScroll is recorded with position 0, not with the place where the
  // thumb was dropped.
  bar->setSliderDown(true);
  bar->setSliderPosition(300);
  bar->setSliderDown(false);
  const std::vector<std::pair<int, int>> drag = {
      {ScrollCode::ThumbTrack, 300}, {ScrollCode::ThumbPosition, 300}, {ScrollCode::EndScroll, 0}};
  EXPECT_EQ(recorder.scrolls, drag);
  // The thumb was dragged to 300, but this handler never sets a new position, so the bar goes back
  // to 50.
  EXPECT_EQ(bar->value(), 50);
}

// Keeps the last size the handler was told and the surface size of each paint.
struct SizeRecorder : ScrollViewHandler {
  // No real window has this size, so a missing OnSize call fails the first comparison.
  std::pair<int, int> size{-1, -1};
  std::vector<std::pair<int, int>> painted;
  void OnPaint(PaintSurface& surface, const Math::RECT& dirty) override {
    painted.emplace_back(surface.Width(), surface.Height());
    surface.Fill(dirty, 0xFFFFFFFF);
  }
  void OnSize(int width, int height) override { size = {width, height}; }
};

TEST(ScrollViewWindowTest, ScrollBarsThatComeAndGoReportTheNewClientSize) {
  // The second pass sets the bars while the window is hidden. The new client size must then have
  // reached the handler by the time the window is shown again.
  for (const bool shownFirst : {true, false}) {
    SCOPED_TRACE(shownFirst ? "bars set while shown" : "bars set while hidden");
    SizeRecorder recorder;
    ScrollViewWindow window(recorder);
    window.Resize(200, 160);
    window.Show();
    KeloTest::ProcessEvents();
    auto* area = static_cast<QAbstractScrollArea*>(window.NativeWidget());
    // Reads the live viewport at each call, while the copy kept in whole stays at the size without
    // bars.
    const auto viewport = [&] { return std::pair(area->viewport()->width(), area->viewport()->height()); };
    const std::pair<int, int> whole = viewport();
    EXPECT_EQ(recorder.size, whole);
    if (!shownFirst) window.Hide();

    window.SetScrollInfo(ScrollBar::Vertical, {0, 999, 100, 0});
    window.SetScrollInfo(ScrollBar::Horizontal, {0, 999, 100, 0});
    window.Show();
    KeloTest::ProcessEvents();
    // The vertical bar takes its room from the width and the horizontal bar from the height, so
    // both bars are needed to shrink both numbers.
    EXPECT_LT(viewport().first, whole.first);
    EXPECT_LT(viewport().second, whole.second);
    EXPECT_EQ(recorder.size, viewport());

    // The bars go: the whole window is client area again, and the paint has its size.
    window.SetScrollInfo(ScrollBar::Vertical, {0, 10, 100, 0});
    // 0..10 is 11 units, fewer than the page of 100, so there is nothing to scroll and the bar
    // goes.
    window.SetScrollInfo(ScrollBar::Horizontal, {0, 10, 100, 0});
    KeloTest::ProcessEvents();
    EXPECT_EQ(viewport(), whole);
    EXPECT_EQ(recorder.size, whole);
    window.Invalidate();
    window.UpdateNow();
    ASSERT_FALSE(recorder.painted.empty());
    // Paints made while the bars were there may stand earlier in the list with a smaller size;
    // only the latest one counts.
    EXPECT_EQ(recorder.painted.back(), whole);
  }
}

TEST(ScrollViewWindowTest, ScrollPositionsAreKeptInTheirRange) {
  struct Case {
    ScrollInfo given;
    int kept;
  };
  // Fields are minimum, maximum, page and position, and both ends of the range are inclusive. The
  // highest position is maximum - page + 1: 999 - 100 + 1 = 900, so 950 is cut to 900. For 10..50
  // with a page of 100 that gives -49, below the minimum, so 10 is kept. A page of 0 must still
  // stop at the maximum, 99, and not at 100.
  const Case cases[] = {
      {{0, 999, 100, 50}, 50}, {{0, 999, 100, 950}, 900},  // a page from 900 shows the last unit
      {{0, 999, 100, -5}, 0},  {{10, 50, 100, 30}, 10},  // everything fits: no scrolling
      {{0, 99, 0, 500}, 99},
  };
  Recorder recorder;
  ScrollViewWindow window(recorder);
  for (const Case& c : cases) {
    window.SetScrollInfo(ScrollBar::Horizontal, c.given);
    EXPECT_EQ(window.GetScrollInfo(ScrollBar::Horizontal).position, c.kept)
        << c.given.minimum << ".." << c.given.maximum << " page " << c.given.page << " at " << c.given.position;
  }
}

TEST(ScrollViewWindowTest, WheelDeltasReachTheHandlerInWholeNotches) {
  struct Case {
    std::vector<int> deltas;
    std::vector<int> notches;  // one entry per wheel event the handler receives
  };
  // A notch is 120 units and the remainder is carried to the next turn. For 90, 90, 60: the first
  // turn gives nothing, the second makes 180, which is one notch with 60 left, and the third fills
  // those 60 up to the second notch. A single turn of 240 arrives as one event of two notches.
  const Case cases[] = {
      {{30}, {}},
      {{120}, {1}},
      {{240}, {2}},
      {{-120}, {-1}},
      {{30, 30, 30, 30}, {1}},  // a touchpad's small steps add up
      {{90, 90}, {1}},  // 60 carried
      {{90, 90, 60}, {1, 1}},
  };
  for (const Case& c : cases) {
    // A new window for each case, because a carried remainder, such as the 30 of the first case,
    // would otherwise count towards the next.
    Recorder recorder;
    ScrollViewWindow window(recorder);
    window.Resize(100, 100);
    window.Show();
    for (int delta : c.deltas) KeloTest::TurnWheel(window, delta);
    std::vector<int> got;
    for (const auto& i : recorder.inputs) {
      if (i.kind == InputKind::Wheel) got.push_back(i.wheelNotches);
    }
    EXPECT_EQ(got, c.notches) << "deltas starting " << c.deltas.front() << ", " << c.deltas.size() << " turns";
  }
}

TEST(ScrollViewWindowTest, KeysArriveAsWin32KeyNumbers) {
  struct Case {
    const char* name;
    int toolkitKey;
    int virtualKey;
  };
  // Tab and the arrow keys matter here because Qt widgets use them for moving the focus and for
  // scrolling; the handler must get them all the same.
  std::vector<Case> cases = {
      {"F3", Qt::Key_F3, 0x72},
      {"F11", Qt::Key_F11, 0x7A},
      {"Page Up", Qt::Key_PageUp, 0x21},
      {"Page Down", Qt::Key_PageDown, 0x22},
      {"Delete", Qt::Key_Delete, 0x2E},
      {"Insert", Qt::Key_Insert, 0x2D},
      {"Backspace", Qt::Key_Backspace, 0x08},
      {"Esc", Qt::Key_Escape, 0x1B},
      {"Apps", Qt::Key_Menu, 0x5D},
      {"Left", Qt::Key_Left, 0x25},
      {"Up", Qt::Key_Up, 0x26},
      {"Right", Qt::Key_Right, 0x27},
      {"Down", Qt::Key_Down, 0x28},
      {"Tab", Qt::Key_Tab, 0x09},
      {"Home", Qt::Key_Home, 0x24},
      {"End", Qt::Key_End, 0x23},
  };
  // Letters have their upper-case character code as virtual key: 'C' is Qt::Key_A + 2 and arrives
  // as 0x43.
  for (char letter = 'A'; letter <= 'Z'; ++letter) cases.push_back({"letter", Qt::Key_A + (letter - 'A'), letter});
  Recorder recorder;
  ScrollViewWindow window(recorder);
  window.Resize(100, 100);
  window.Show();
  for (const Case& c : cases) {
    recorder.inputs.clear();
    KeloTest::PressKey(window, c.toolkitKey);
    // The braces make a list holding this one key; parentheses would make a list of that many
    // zeros.
    EXPECT_EQ(recorder.KeyDowns(), std::vector<int>{c.virtualKey}) << c.name << " " << c.toolkitKey;
  }
}

// A release reaches the handler only when this window saw the key go down since it last had the
// keyboard: Return that closed a dialog is let go over the window the focus went back to, and
// acts there no more. Shift, Ctrl and Alt always come up.
TEST(ScrollViewWindowTest, OnlyKeysPressedHereComeUpHere) {
  struct Step {
    QEvent::Type type;  // KeyPress, KeyRelease, FocusOut
    int key;
    bool autoRepeat;
  };
  // The two held cases fix how auto-repeat counts. A repeated press does not make a key count as
  // pressed here, or the release after a press elsewhere would come through. A repeated release is
  // passed on for a key pressed here but does not end the hold, so Down comes up twice: once for
  // the repeat and once when it is really let go.
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> ups;
  } cases[] = {
      {"pressed and released", {{QEvent::KeyPress, Qt::Key_A, false}, {QEvent::KeyRelease, Qt::Key_A, false}}, {'A'}},
      {"released only", {{QEvent::KeyRelease, Qt::Key_Return, false}}, {}},
      {"pressed before the focus went away",
       {{QEvent::KeyPress, Qt::Key_Return, false},
        {QEvent::FocusOut, 0, false},
        {QEvent::KeyRelease, Qt::Key_Return, false}},
       {}},
      {"released twice",
       {{QEvent::KeyPress, Qt::Key_Space, false},
        {QEvent::KeyRelease, Qt::Key_Space, false},
        {QEvent::KeyRelease, Qt::Key_Space, false}},
       {' '}},
      {"held down",
       {{QEvent::KeyPress, Qt::Key_Down, false},
        {QEvent::KeyRelease, Qt::Key_Down, true},
        {QEvent::KeyPress, Qt::Key_Down, true},
        {QEvent::KeyRelease, Qt::Key_Down, false}},
       {0x28, 0x28}},
      {"held since a press elsewhere",
       {{QEvent::KeyRelease, Qt::Key_Return, true},
        {QEvent::KeyPress, Qt::Key_Return, true},
        {QEvent::KeyRelease, Qt::Key_Return, true},
        {QEvent::KeyPress, Qt::Key_Return, true},
        {QEvent::KeyRelease, Qt::Key_Return, false}},
       {}},
      {"modifiers",
       {{QEvent::KeyRelease, Qt::Key_Shift, false}, {QEvent::KeyRelease, Qt::Key_Control, false}},
       {0x10, 0x11}},
  };
  // One window serves all cases, so what it remembers of pressed keys runs on from case to case.
  // Each case has to end with no key held, by a release or a FocusOut, or it would change the
  // result of the next.
  Recorder recorder;
  ScrollViewWindow window(recorder);
  window.Resize(100, 100);
  window.Show();
  auto* widget = static_cast<QWidget*>(window.NativeWidget());
  for (const auto& c : cases) {
    recorder.inputs.clear();
    for (const Step& step : c.steps) {
      if (step.type == QEvent::FocusOut) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(widget, &out);
        continue;
      }
      QKeyEvent key(step.type, step.key, Qt::NoModifier, QString(), step.autoRepeat);
      // sendEvent delivers before it returns and does not take ownership, so the event can live on
      // the stack and the recording is complete after the last step.
      QApplication::sendEvent(widget, &key);
    }
    std::vector<int> ups;
    for (const auto& input : recorder.inputs)
      if (input.kind == InputKind::KeyUp) ups.push_back(input.virtualKey);
    EXPECT_EQ(ups, c.ups) << c.name;
  }
}

TEST(ScrollViewWindowTest, SurfaceKeepsItsPixelsBetweenPaints) {
  struct Partial : ScrollViewHandler {
    int paints = 0;
    void OnPaint(PaintSurface& surface, const Math::RECT& dirty) override {
      // The first paint fills everything; later ones only mark their dirty part.
      surface.Fill(dirty, paints++ == 0 ? 0xFF0000FF : 0xFF00FF00);
    }
  } handler;
  ScrollViewWindow window(handler);
  window.Resize(100, 100);
  window.Show();
  // The first paint must be over before the small invalidation. If the two fell together, the
  // corner would be filled by the first paint and come out blue, not green.
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return handler.paints > 0; }));
  window.Invalidate({0, 0, 10, 10});
  window.UpdateNow();
  const PaintSurface& surface = window.Surface();
  EXPECT_EQ(Rgb(surface.Pixel(5, 5)), 0x00FF00u);
  // This pixel lies outside the invalidated 10 by 10 corner, so its blue can only be left from the
  // first paint.
  EXPECT_EQ(Rgb(surface.Pixel(50, 50)), 0x0000FFu);
}

TEST(ScrollViewWindowTest, InvalidateFromAWorkerRepaintsOnTheGuiThread) {
  DemoSheetView demo;
  ScrollViewWindow window(demo);
  window.Resize(100, 100);
  window.Show();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return demo.paints > 0; }));
  // Taken before the worker starts, so a repaint that comes early still counts as new.
  const int before = demo.paints;
  std::thread worker([&] { window.Invalidate(); });
  // The test thread is blocked here until Invalidate has returned, so an Invalidate that waited
  // for this thread to paint would hang the test.
  worker.join();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return demo.paints > before; }));
}

TEST(WindowIdTest, IdsAreUniqueAndWrittenAsEightHexDigits) {
  const WindowId a = WindowId::Next(), b = WindowId::Next();
  EXPECT_NE(a, b);
  // Short values are padded with zeros to eight lower-case digits; the next check fills all eight
  // with the largest 32-bit value.
  EXPECT_EQ((WindowId{0x1a2b}.ToString()), "0x00001a2b");
  EXPECT_EQ((WindowId{0xFFFFFFFF}.ToString()), "0xffffffff");
}

}  // namespace
}  // namespace scroll_view_window_test
}  // namespace UiTest
