#include "platform/ui/frame_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "demo_sheet_view.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/testing/gui_testing.h"

namespace UiTest {
namespace frame_window_test {
namespace {

using namespace Platform::Ui;

struct Keys : ScrollViewHandler {
  std::vector<int> seen;
  void OnPaint(PaintSurface& surface, const Math::RECT& dirty) override { surface.Fill(dirty, 0xFFFFFFFF); }
  void OnInput(const InputEvent& input) override {
    if (input.kind == InputKind::KeyDown) seen.push_back(input.virtualKey);
  }
};

QWidget* Widget(const Window& window) { return static_cast<QWidget*>(window.NativeWidget()); }

TEST(FrameWindowTest, SlotsShowWhatTheyHoldAndFullScreenHidesThem) {
  FrameWindow frame;
  frame.Resize(600, 400);
  DemoSheetView a, b;
  frame.SetSlot(FrameSlot::StatusBar, std::make_unique<ScrollViewWindow>(a));
  frame.SetSlot(FrameSlot::LeftPane, std::make_unique<ScrollViewWindow>(b));
  frame.Show();
  Window* status = frame.Slot(FrameSlot::StatusBar);
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->IsVisible());
  EXPECT_EQ(frame.Slot(FrameSlot::TopBar), nullptr);

  frame.SetFullScreen(true);
  EXPECT_TRUE(frame.IsFullScreen());
  EXPECT_FALSE(status->IsVisible());
  frame.SetFullScreen(false);
  EXPECT_TRUE(status->IsVisible());
  EXPECT_FALSE(frame.IsFullScreen());

  frame.SetSlot(FrameSlot::StatusBar, nullptr);
  EXPECT_EQ(frame.Slot(FrameSlot::StatusBar), nullptr);
}

TEST(FrameWindowTest, AChildFrameReportsItsMoves) {
  QWidget parent;
  parent.resize(400, 300);
  ChildFrame child(L"one.pdf");
  auto* widget = static_cast<QWidget*>(child.NativeWidget());
  widget->setParent(&parent);
  widget->resize(200, 100);
  parent.show();
  KeloTest::ProcessEvents();
  int moves = 0;
  child.onMove = [&] { ++moves; };
  widget->move(30, 40);
  KeloTest::ProcessEvents();
  EXPECT_GE(moves, 1);
  const int before = moves;
  widget->resize(220, 120);
  KeloTest::ProcessEvents();
  EXPECT_EQ(moves, before) << "a resize alone is not a move";
}

TEST(FrameWindowTest, DocumentAreaHoldsChildFramesAsTabs) {
  FrameWindow frame;
  std::vector<ChildFrame*> activated;
  frame.Documents().onActivate = [&](ChildFrame* child) { activated.push_back(child); };
  DemoSheetView view;
  auto first = std::make_unique<ChildFrame>(L"one.pdf");
  first->SetContent(std::make_unique<ScrollViewWindow>(view));
  ChildFrame* one = frame.Documents().Add(std::move(first));
  ChildFrame* two = frame.Documents().Add(std::make_unique<ChildFrame>(L"two.pdf"));
  EXPECT_EQ(frame.Documents().Count(), 2);
  EXPECT_EQ(frame.Documents().Active(), two);
  frame.Documents().Activate(one);
  EXPECT_EQ(frame.Documents().Active(), one);
  EXPECT_EQ(frame.Documents().IndexOf(two), 1);
  EXPECT_NE(one->Content(), nullptr);

  std::unique_ptr<ChildFrame> taken = frame.Documents().Remove(one);
  EXPECT_EQ(taken.get(), one);
  EXPECT_EQ(frame.Documents().Count(), 1);
  EXPECT_EQ(frame.Documents().Active(), two);
  EXPECT_EQ(frame.Documents().Remove(one), nullptr);
  ASSERT_FALSE(activated.empty());
  EXPECT_EQ(activated.back(), two);
}

// A loaned view window survives its frame, and a frame survives the loaned window.
TEST(FrameWindowTest, ALoanedContentWindowLeavesWithEitherSide) {
  DemoSheetView sheet;
  {
    auto view = std::make_unique<ScrollViewWindow>(sheet);
    auto child = std::make_unique<ChildFrame>(L"doc");
    child->ShowContent(*view);
    EXPECT_EQ(child->Content(), view.get());
    EXPECT_EQ(Widget(*view)->parentWidget(), Widget(*child));
    child.reset();
    EXPECT_EQ(Widget(*view)->parentWidget(), nullptr);
    EXPECT_FALSE(view->IsVisible());
  }
  {
    auto child = std::make_unique<ChildFrame>(L"doc");
    auto view = std::make_unique<ScrollViewWindow>(sheet);
    child->ShowContent(*view);
    view.reset();
    EXPECT_EQ(child->Content(), nullptr);
    child->ClearContent();
  }
}

TEST(FrameWindowTest, CloseAsksFirst) {
  struct Case {
    bool allow;
    bool closed;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    FrameWindow frame;
    int asked = 0;
    frame.onClose = [&] {
      ++asked;
      return c.allow;
    };
    frame.Show();
    EXPECT_EQ(frame.Close(), c.closed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(frame.IsVisible(), !c.closed);
  }
}

TEST(FrameWindowTest, KeysMeetThePreTranslationBeforeTheFocusedWindow) {
  FrameWindow frame;
  Keys keys;
  auto child = std::make_unique<ChildFrame>(L"doc");
  child->SetContent(std::make_unique<ScrollViewWindow>(keys));
  ChildFrame* added = frame.Documents().Add(std::move(child));
  std::vector<int> pre;
  frame.preTranslateKey = [&](const InputEvent& input) {
    pre.push_back(input.virtualKey);
    return input.virtualKey == VirtualKey::F1 + 10;  // F11 belongs to the frame
  };
  frame.Show();
  QApplication::setActiveWindow(Widget(frame));
  added->Content()->SetFocus();
  KeloTest::ProcessEvents();
  QWidget* focused = QApplication::focusWidget();
  ASSERT_EQ(focused, Widget(*added->Content()));
  for (int key : {int(Qt::Key_F11), int(Qt::Key_F3)}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(focused, &press);
  }
  EXPECT_EQ(pre, (std::vector<int>{0x7A, 0x72}));
  EXPECT_EQ(keys.seen, std::vector<int>{0x72});
}

TEST(FrameWindowTest, DroppedFilesReachTheCallback) {
  FrameWindow frame;
  std::vector<std::filesystem::path> dropped;
  frame.onDrop = [&](const std::vector<std::filesystem::path>& files) { dropped = files; };
  frame.Resize(300, 200);
  frame.Show();
  QMimeData data;
  data.setUrls(
      {QUrl::fromLocalFile("/tmp/a.pdf"), QUrl("https://example.org/b.pdf"), QUrl::fromLocalFile("/tmp/c d.pdf")});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Widget(frame), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Widget(frame), &drop);
  EXPECT_EQ(dropped, (std::vector<std::filesystem::path>{"/tmp/a.pdf", "/tmp/c d.pdf"}));
}

TEST(FrameWindowTest, MinimumSizeAndPlacement) {
  FrameWindow frame;
  frame.SetMinimumSize(320, 240);
  frame.Resize(100, 100);
  EXPECT_GE(frame.ClientRect().right, 320);
  EXPECT_GE(frame.ClientRect().bottom, 240);
  frame.SetPlacement({{10, 20, 510, 420}, false, false});
  frame.Show();
  const WindowPlacement placement = frame.Placement();
  EXPECT_EQ(placement.normal.right - placement.normal.left, 500);
  EXPECT_EQ(placement.normal.bottom - placement.normal.top, 400);
  EXPECT_FALSE(placement.maximized);
}

}  // namespace
}  // namespace frame_window_test
}  // namespace UiTest
