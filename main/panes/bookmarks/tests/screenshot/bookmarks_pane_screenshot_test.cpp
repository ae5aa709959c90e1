// The bookmarks pane on the virtual X server: pdftex-outlines-labels.pdf's pane with its second
// row in rename looks as committed (KELO_SCREENSHOT_UPDATE=1 rewrites the picture), and a row
// dragged by xdotool, as a user drags it, is moved in the saved file. Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/panes/bookmarks/tests/bookmarks_fixture.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"

namespace bookmarks_pane_screenshot_test {
namespace {

using BookmarksTest::Bench;
using namespace std::chrono_literals;

const std::filesystem::path reference =
    std::filesystem::path(KELO_SOURCE_DIR) / "main/panes/tests/data/bookmarks_pane.png";

bool ScreenshotRun() {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  return run && std::strcmp(run, "1") == 0;
}

// The pane with the program's own text drawing, shown and painted.
std::unique_ptr<Bench> ShownPane(const std::filesystem::path& sample) {
  auto bench =
      std::make_unique<Bench>(sample, Controls::TreeTextPainter::Program(), Controls::TreeView::SystemMetrics(96));
  Platform::Ui::Window& window = bench->pane->View().GetWindow();
  window.Resize(300, 200);
  window.Show();
  window.SetFocus();
  KeloTest::WaitUntil([&] { return window.HasFocus(); });
  return bench;
}

TEST(BookmarksPaneScreenshotOracleTest, ARowInRenameLooksAsCommitted) {
  if (!ScreenshotRun()) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  auto bench = ShownPane(sample);
  Panes::BookmarksPaneView& view = bench->pane->View();
  view.BeginEdit(bench->Controller().GetNextSibling(bench->Controller().GetFirst()));
  ASSERT_TRUE(view.IsEditing());
  view.GetWindow().Invalidate();
  KeloTest::ProcessEvents();
  view.GetWindow().UpdateNow();
  KeloTest::ExpectMatchesReference(KeloTest::GrabFromScreen(view.GetWindow()), reference);
}

// The screen point in the middle of `item`'s label; (-1, -1) when no row shows it.
Math::IntegerPoint LabelCentre(Controls::TreeView& tree, Controls::TreeItem item) {
  const int rowHeight = tree.GetMetrics().rowHeight;
  const Math::RECT client = tree.GetWindow().ClientRect();
  for (int y = rowHeight / 2; y < client.bottom; y += rowHeight) {
    for (int x = 0; x < client.right; ++x) {
      const Controls::TreeHitInfo hit = tree.HitTest({x, y});
      if (hit.item != item || !(hit.flags & TreeHit::OnLabel)) continue;
      return Platform::Ui::ClientToScreen(tree.GetWindow(), {x + 4, y});
    }
  }
  return {-1, -1};
}

void MoveTo(Math::IntegerPoint at) { XdotoolDriver::Xdo({"mousemove", std::to_string(at.x), std::to_string(at.y)}); }

// B1 pressed, pulled past the drag threshold a pixel at a time and let go on C's label: the
// program's pointer grab must hand the moves and the release to the tree.
TEST(BookmarksPaneScreenshotOracleTest, XdotoolDragsARowIntoAnotherAndTheSavedFileShowsTheMove) {
  if (!ScreenshotRun()) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("timeout");
  KELO_REQUIRE_TOOL("qpdf");
  Bench bench(BookmarksTest::SmallOutline(), Controls::TreeTextPainter::Program(),
              Controls::TreeView::SystemMetrics(96));
  Panes::BookmarksPaneView& view = bench.pane->View();
  Platform::Ui::Window& window = view.GetWindow();
  window.Resize(300, 200);
  window.Show();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return window.ClientRect().bottom >= 5 * view.GetMetrics().rowHeight; }));
  KeloTest::ProcessEvents();
  const Math::IntegerPoint from = LabelCentre(view, bench.Find(L"B/B1"));
  const Math::IntegerPoint to = LabelCentre(view, bench.Find(L"C"));
  ASSERT_GE(from.x, 0);
  ASSERT_GE(to.x, 0);

  MoveTo(from);
  XdotoolDriver::Xdo({"mousedown", "1"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return view.GetSelectedItem() == bench.Find(L"B/B1"); }, 10s));
  for (int step = 1; step <= 12 && !view.IsDragging(); ++step) {
    MoveTo({from.x, from.y + step});
    KeloTest::WaitUntil([&] { return view.IsDragging(); }, 200ms);
  }
  ASSERT_TRUE(view.IsDragging()) << "the press never became a drag";
  MoveTo(to);
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return view.GetMoveTarget() == bench.Find(L"C"); }, 10s));
  EXPECT_EQ(view.GetMovePosition(), TreeMove::Into);
  XdotoolDriver::Xdo({"mouseup", "1"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return !view.IsDragging(); }, 10s));
  EXPECT_FALSE(window.HasCapture());

  const auto saved = bench.Save("dragged.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  EXPECT_EQ(BookmarksTest::Shape(BookmarksTest::QpdfOutlines(saved)["outlines"]), "A,B+(B2),C+(B1)");
}

}  // namespace
}  // namespace bookmarks_pane_screenshot_test
