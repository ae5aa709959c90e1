// The page-thumbnail pane of a main frame as the X server shows it: a real file's thumbnails,
// slid out, against pdftoppm's pictures of its pages. Runs only under scripts/screenshot (Xvfb,
// xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "main/frame/windows/main_frame.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/tests/gui/thumbnail_documents.h"
#include "main/panes/tests/gui/thumbnail_oracle.h"
#include "main/panes/thumbnails/thumbnail_pane.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/scroll_view_window.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace panes_screenshot_test {
namespace {

// Waits until the thumbnails are drawn and the screen is steady, then compares each wholly visible
// page with its reference picture and checks the grid's column and row counts.
TEST(ThumbnailPaneScreenshotOracleTest, TheSlidOutPaneShowsThePagesAsPdftoppmDrawsThem) {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  if (!run || std::strcmp(run, "1") != 0) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  const auto path = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(path);
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  // Declared before the frame, so it is destroyed after it; the frame asks it for the active
  // document.
  ThumbnailTest::OneActiveDocument services;
  services.active = std::make_shared<ThumbnailTest::CoreDocument>(path);

  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  frame.Window().Resize(1200, 1000);
  frame.Window().Show();
  frame.RefreshForActiveDocument();
  KeloTest::ProcessEvents();
  frame.GetPaneManager()->OnTabClicked(Panes::PaneManager::kThumbnails);
  KeloTest::ProcessEvents();
  View::PagesPreview* preview = frame.GetThumbnailPane()->GetPagesPreview(ThumbnailTest::PaneDocument(services.active));
  ASSERT_NE(preview, nullptr);
  Platform::Ui::ScrollViewWindow& window = preview->Window();
  ASSERT_TRUE(window.IsVisible());

  KeloTest::PageImage shown;
  ASSERT_TRUE(ThumbnailTest::WaitForShownThumbnails(*preview, *services.active,
                                                    [&] { shown = KeloTest::GrabFromScreen(window); }));
  // The server shows the last paint a moment later: wait until two grabs agree.
  ASSERT_TRUE(KeloTest::WaitUntil([&] {
    // Each grab is compared with the one before it and then replaces it, even on a mismatch, so
    // `shown` ends as the newest picture.
    KeloTest::PageImage now = KeloTest::GrabFromScreen(window);
    const bool same = KeloTest::MaxChannelDifference(now, shown) == 0;
    shown = std::move(now);
    return same;
  }));

  const Math::Point client = preview->GetClientSize();
  // Page rectangles are used below as pixel positions in the grab, so both must have the same
  // width.
  ASSERT_EQ(shown.width, static_cast<int>(client.x));
  // A client width of 500 gives (500 - 10) / 160 = 3 columns; a width of 100 gives 0, raised to 1.
  const int columns = std::max(1, (static_cast<int>(client.x) - 10) / 160);
  std::set<int> lefts;
  int compared = 0;
  View::PageManager& placed = preview->GetPageManager();
  for (auto info = placed.FirstVisiblePage(); info; info = placed.NextVisiblePage()) {
    const Math::Rectangle rect = info->GetPageRect();
    // Taken before the skip below, so a column whose pages are all cut still counts.
    lefts.insert(static_cast<int>(rect.left));
    // Pages cut by the client area's edge are left out.
    if (rect.right > client.x || rect.bottom > client.y) continue;
    // The page index starts at 0, while pdftoppm counts pages from 1.
    ThumbnailTest::ExpectLikePdftoppm(shown, rect, path, info->GetPageIndex() + 1, folder.Path());
    ++compared;
  }
  EXPECT_EQ(static_cast<int>(lefts.size()), columns);
  // Keeps the loop from passing with too few pages compared: a height of 800 gives 797 / 160, so 4
  // full rows, and 3 columns then need at least 12 pages.
  EXPECT_GE(compared, columns * static_cast<int>((client.y - 3) / 160));
  EXPECT_TRUE(frame.Window().Close());
}

}  // namespace
}  // namespace panes_screenshot_test
