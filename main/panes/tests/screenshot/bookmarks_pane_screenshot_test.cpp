// The bookmarks pane of pdftex-outlines-labels.pdf on the virtual X server: with its second row
// in rename it looks as committed (KELO_SCREENSHOT_UPDATE=1 rewrites the picture). Runs only under
// scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "main/panes/tests/bookmarks_fixture.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/samples.h"

namespace bookmarks_pane_screenshot_test {
namespace {

using BookmarksTest::Bench;

const std::filesystem::path reference =
    std::filesystem::path(KELO_SOURCE_DIR) / "main/panes/tests/data/bookmarks_pane.png";

bool ScreenshotRun() {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  return run && std::strcmp(run, "1") == 0;
}

// The pane with the program's own text drawing, shown and painted.
std::unique_ptr<Bench> ShownPane(const std::filesystem::path& sample) {
  auto bench = std::make_unique<Bench>(sample, TreeTextPainter::Program(), TreeView::SystemMetrics(96));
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
  BookmarksPaneView& view = bench->pane->View();
  view.BeginEdit(bench->Controller().GetNextSibling(bench->Controller().GetFirst()));
  ASSERT_TRUE(view.IsEditing());
  view.GetWindow().Invalidate();
  KeloTest::ProcessEvents();
  view.GetWindow().UpdateNow();
  KeloTest::ExpectMatchesReference(KeloTest::GrabFromScreen(view.GetWindow()), reference);
}

}  // namespace
}  // namespace bookmarks_pane_screenshot_test
