// The composite view and the view group offscreen: hosted windows placed at their widgets' boxes
// and moved with the layout, shown and hidden by the widgets' visibility, calls from other threads
// run on the GUI thread, removal and re-adding, and one view of a group shown at a time.

#include "panekit/view/html_composite_view.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "panekit/storage/file_system_storage.h"
#include "panekit/view/view_group.h"
#include "panekit/view/window_messages.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/surface_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"

namespace html_composite_view_test {
namespace {

using Panekit::HtmlCompositeView;
using Panekit::HtmlView;
constexpr std::chrono::milliseconds kDeadline{10000};

class NullLoop : public Panekit::IGuiLoop {
 public:
  void Run() override {}
  void Lock() override {}
  void UnLock() override {}
  void ExecuteAction(boost::shared_ptr<Panekit::IGuiLoopAction>) override {}
};

HtmlView::Parameters CompositeParameters() {
  auto storage = boost::make_shared<Panekit::FileSystemStorage>();
  storage->SetBaseDir(
      Platform::FromPath(std::filesystem::path(KELO_SOURCE_DIR) / "panekit/view/tests/gui/data/composite"));
  HtmlView::Parameters parameters;
  parameters.storage = storage;
  parameters.guiLoop = boost::make_shared<NullLoop>();
  return parameters;
}

// A hosted page that records its hooks and the thread they ran on.
class ChildView : public HtmlView {
 public:
  explicit ChildView(const Parameters& parameters) : HtmlView(L"child.html", parameters) {}
  void OnShow() override {
    ++shows;
    shownOnGuiThread = Platform::Ui::GuiThread::IsCurrent();
  }
  void OnHide() override { ++hides; }
  void OnClose() override { ++closes; }
  std::atomic<int> shows{0};
  std::atomic<bool> shownOnGuiThread{false};
  int hides = 0, closes = 0;
};

Platform::Ui::SurfaceWindow& SurfaceOf(Panekit::IView& view) {
  return *dynamic_cast<Platform::Ui::SurfaceWindow*>(view.GetWindowHandler());
}

struct Box {
  int left, top, right, bottom;
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The widget element's box in the page (the jquery selection's location).
Box WidgetBox(HtmlView& composite, const std::string& holder) {
  const auto widget = composite.query(holder + " widget");
  EXPECT_EQ(widget.size(), 1u) << holder;
  if (widget.size() == 0) return {};
  const auto r = widget.first().Document()->Location(widget.first().Id());
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

Box WindowBox(Panekit::IView& view) {
  const Math::RECT r = SurfaceOf(view).Geometry();
  return {r.left, r.top, r.right, r.bottom};
}

struct Fixture {
  Fixture() {
    composite = boost::make_shared<HtmlCompositeView>(L"composite.html", CompositeParameters());
    dynamic_cast<Platform::Ui::SurfaceWindow*>(composite->GetWindowHandler())->SetGeometry({40, 40, 440, 340});
    first = boost::make_shared<ChildView>(CompositeParameters());
    second = boost::make_shared<ChildView>(CompositeParameters());
  }
  boost::shared_ptr<HtmlCompositeView> composite;
  boost::shared_ptr<ChildView> first, second;
};

TEST(HtmlCompositeViewTest, PlacesHostedWindowsAtTheirWidgetsAndFollowsTheLayout) {
  Fixture f;
  f.composite->AddView(1, f.first);
  f.composite->AddView(2, f.second);
  // A fresh widget is collapsed: its window stays hidden until shown.
  EXPECT_EQ(f.composite->query("#frame-holder-1 widget").css("visibility").value_or(L""), L"collapse");
  f.composite->ShowView(f.first);
  f.composite->ShowView(f.second);
  f.composite->InitializeComplete();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return f.composite->GetWindowHandler()->IsVisible(); }, kDeadline));
  KeloTest::ProcessEvents();

  EXPECT_TRUE(SurfaceOf(*f.first).IsChild());
  EXPECT_TRUE(f.first->IsChildWindow());
  EXPECT_TRUE(f.first->GetWindowHandler()->IsVisible());
  EXPECT_TRUE(f.second->GetWindowHandler()->IsVisible());
  const Box one = WidgetBox(*f.composite, "#frame-holder-1");
  const Box two = WidgetBox(*f.composite, "#frame-holder-2");
  EXPECT_EQ(WindowBox(*f.first), one);
  EXPECT_EQ(WindowBox(*f.second), two);
  EXPECT_EQ(one.right - one.left, 100);
  EXPECT_EQ(one.bottom - one.top, 100);
  // Each placeholder takes half the window's width.
  EXPECT_EQ(two.left, 200);

  // A wider window lays the page out again and the hosted windows move with it.
  dynamic_cast<Platform::Ui::SurfaceWindow*>(f.composite->GetWindowHandler())->SetGeometry({40, 40, 640, 340});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return WidgetBox(*f.composite, "#frame-holder-2").left == 300; }, kDeadline));
  EXPECT_EQ(WindowBox(*f.first), WidgetBox(*f.composite, "#frame-holder-1"));
  EXPECT_EQ(WindowBox(*f.second), WidgetBox(*f.composite, "#frame-holder-2"));

  // Hiding one leaves the other shown.
  f.composite->HideView(f.second);
  EXPECT_EQ(f.second->hides, 1);
  EXPECT_FALSE(f.second->GetWindowHandler()->IsVisible());
  EXPECT_TRUE(f.first->GetWindowHandler()->IsVisible());
}

TEST(HtmlCompositeViewTest, WidgetsCarryFreshVersionFourIdsAsLastChildOfTheirPlaceholder) {
  Fixture f;
  f.composite->AddView(3, f.first);
  f.composite->AddView(3, f.second);
  const auto holder = f.composite->query("#frame-holder-3");
  ASSERT_EQ(holder.children_count(), 3u);
  const std::regex form("uuid-[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::wstring> ids;
  for (unsigned i = 1; i < 3; ++i) {
    const auto widget = holder.child(i);
    EXPECT_TRUE(widget.test("widget"));
    const std::wstring id = widget.attr("guid").value_or(L"");
    EXPECT_TRUE(std::regex_match(std::string(id.begin(), id.end()), form)) << std::string(id.begin(), id.end());
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 2u);
  // A missing placeholder leaves the view an unplaced child; showing it changes nothing in the page.
  auto third = boost::make_shared<ChildView>(CompositeParameters());
  f.composite->AddView(9, third);
  f.composite->ShowView(third);
  EXPECT_EQ(f.composite->query("widget").size(), 2u);
  EXPECT_FALSE(third->GetWindowHandler()->IsVisible());
}

TEST(HtmlCompositeViewTest, ShowViewFromAnotherThreadRunsOnTheGuiThread) {
  Fixture f;
  f.composite->AddView(1, f.first);
  f.composite->InitializeComplete();
  std::thread worker([&] {
    f.composite->ShowView(f.first);
    // Queued, not run: the GUI thread is waiting for this thread.
    EXPECT_EQ(f.first->shows.load(), 0);
  });
  worker.join();
  EXPECT_EQ(f.first->shows.load(), 0);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return f.first->shows.load() == 1; }, kDeadline));
  EXPECT_TRUE(f.first->shownOnGuiThread.load());
  EXPECT_EQ(f.composite->query("#frame-holder-1 widget").css("visibility").value_or(L""), L"visible");
  EXPECT_TRUE(f.first->GetWindowHandler()->IsVisible());
}

TEST(HtmlCompositeViewTest, RemovedViewIsReleasedAndCanBeAddedAgain) {
  Fixture f;
  f.composite->AddView(1, f.first);
  f.composite->ShowView(f.first);
  f.composite->InitializeComplete();
  f.composite->RemoveView(f.first);
  EXPECT_EQ(f.first->hides, 1);
  EXPECT_EQ(f.composite->query("widget").size(), 0u);
  EXPECT_FALSE(f.first->GetWindowHandler()->IsVisible());
  // Put back, as a page switcher does with the page it shows again.
  f.composite->AddView(1, f.first);
  f.composite->ShowView(f.first);
  EXPECT_EQ(f.composite->query("widget").size(), 1u);
  EXPECT_TRUE(f.first->GetWindowHandler()->IsVisible());
  EXPECT_EQ(WindowBox(*f.first), WidgetBox(*f.composite, "#frame-holder-1"));
  // The engine let the removed widget's window go: the composite holds the view no more.
  f.composite->RemoveView(f.first);
  const boost::weak_ptr<ChildView> weak = f.first;
  f.first.reset();
  EXPECT_TRUE(weak.expired());
}

TEST(HtmlCompositeViewTest, ClosingTellsEveryHostedViewAndLeavesTheirWindowsToThem) {
  Fixture f;
  f.composite->AddView(1, f.first);
  f.composite->AddView(2, f.second);
  f.composite->ShowView(f.first);
  f.composite->InitializeComplete();
  f.composite->SendMessage(Panekit::Message::Close, 0, 0);
  EXPECT_EQ(f.first->closes, 1);
  EXPECT_EQ(f.second->closes, 1);
  EXPECT_EQ(f.composite->GetWindowHandler(), nullptr);
  f.composite.reset();
  KeloTest::ProcessEvents();
  // The hosted windows outlive the composite's: they belong to their views.
  ASSERT_NE(f.first->GetWindowHandler(), nullptr);
  EXPECT_FALSE(SurfaceOf(*f.first).IsChild());
  EXPECT_FALSE(f.first->GetWindowHandler()->IsVisible());
}

TEST(ViewGroupTest, ShowsOneViewAtATimeAndSignalsEachOnce) {
  Fixture f;
  auto third = boost::make_shared<ChildView>(CompositeParameters());
  Panekit::ViewGroup group(1);
  std::vector<Panekit::IView*> signalled;
  std::vector<bool> visibleWhenSignalled;
  group.AttachOnShow([&](boost::shared_ptr<Panekit::IView> view) {
    signalled.push_back(view.get());
    visibleWhenSignalled.push_back(view->GetWindowHandler()->IsVisible());
  });
  group.SetContainer(f.composite);
  f.composite->InitializeComplete();
  const std::vector<boost::shared_ptr<ChildView>> views{f.first, f.second, third};
  for (const auto& view : views) group.AddView(view);
  // The first one is shown at once; the others wait.
  ASSERT_EQ(signalled.size(), 1u);
  const auto shownCount = [&] {
    int shown = 0;
    for (const auto& view : views) shown += view->GetWindowHandler()->IsVisible() ? 1 : 0;
    return shown;
  };
  EXPECT_EQ(shownCount(), 1);
  for (const auto& view : {f.second, third, f.first}) {
    group.Show(view);
    EXPECT_EQ(shownCount(), 1);
    EXPECT_TRUE(view->GetWindowHandler()->IsVisible());
  }
  ASSERT_EQ(signalled.size(), 4u);
  EXPECT_EQ(signalled[1], f.second.get());
  EXPECT_EQ(signalled[2], third.get());
  EXPECT_EQ(signalled[3], f.first.get());
  // A listener sees the view before the container shows it.
  for (const bool visible : visibleWhenSignalled) EXPECT_FALSE(visible);
  // Showing the shown one again does nothing.
  group.Show(f.first);
  EXPECT_EQ(signalled.size(), 4u);
  EXPECT_EQ(f.first->shows.load(), 2);
}

TEST(ViewGroupTest, ShownViewGoneAndContainerGone) {
  Fixture f;
  Panekit::ViewGroup group(1);
  int signals = 0;
  group.AttachOnShow([&](boost::shared_ptr<Panekit::IView>) { ++signals; });
  group.SetContainer(f.composite);
  group.AddView(f.first);
  // The shown view goes elsewhere: the next one added is shown, with no hiding of the gone one.
  f.composite->RemoveView(f.first);
  f.first.reset();
  group.AddView(f.second);
  EXPECT_EQ(signals, 2);
  EXPECT_EQ(f.second->hides, 0);
  EXPECT_EQ(f.second->shows.load(), 1);
  // Without its container the group does nothing.
  f.composite.reset();
  auto third = boost::make_shared<ChildView>(CompositeParameters());
  group.AddView(third);
  group.Show(third);
  EXPECT_EQ(signals, 2);
  EXPECT_EQ(third->shows.load(), 0);
}

}  // namespace
}  // namespace html_composite_view_test
