// The thumbnail pane over documents opened through the core, offscreen: one view per document
// in the pane of the active one, thumbnails from the thumbnail thread, and the grid of a real
// file beside pdftoppm's pictures of its pages.

#include "main/panes/thumbnails/thumbnail_pane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/command/command_ids.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/tests/fake_pane_host.h"
#include "main/panes/tests/gui/thumbnail_documents.h"
#include "main/panes/tests/gui/thumbnail_oracle.h"
#include "main/panes/thumbnails/thumbnail_page_source.h"
#include "main/view/layout/page_info.h"
#include "platform/ui/scroll_view_window.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace thumbnail_pane_test {
namespace {

using ThumbnailTest::CoreDocument;
using ThumbnailTest::PaneDocument;
using ThumbnailTest::PixelAt;

constexpr std::uint32_t kRed = 0xFF0000;

struct CommandRun {
  int command;
  int page;
  bool operator==(const CommandRun&) const = default;
};

View::PagesPreview::Services Recording(std::vector<CommandRun>& runs) {
  View::PagesPreview::Services services;
  services.runCommand = [&runs](int command, const Command::ActionParams& params) {
    runs.push_back({command, Command::GetParamValue<int>(params)});
  };
  return services;
}

// Shows the view with a client area of the size (the window's frame and scroll bars around it)
// and grabs it once every shown page's thumbnail is drawn.
KeloTest::PageImage ShowAndGrab(View::PagesPreview& preview, CoreDocument& document, int width, int height) {
  Platform::Ui::ScrollViewWindow& window = preview.Window();
  window.Resize(width, height);
  window.Show();
  KeloTest::ProcessEvents();
  KeloTest::Grab(window);
  const Math::Point client = preview.GetClientSize();
  window.Resize(2 * width - static_cast<int>(client.x), 2 * height - static_cast<int>(client.y));
  KeloTest::ProcessEvents();
  preview.Relayout();
  EXPECT_TRUE(ThumbnailTest::WaitForShownThumbnails(preview, document, [&] { KeloTest::Grab(window); }));
  return KeloTest::Grab(window);
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
  return true;
}

class ThumbnailPaneTest : public testing::Test {
 protected:
  std::shared_ptr<CoreDocument> Open(const std::string& name, int pages, const std::string& rgb) {
    const auto path = folder_ / name;
    ThumbnailTest::WriteSolidPages(path, pages, rgb);
    return std::make_shared<CoreDocument>(path);
  }

  KeloTest::ScratchFolder folder_;
};

TEST_F(ThumbnailPaneTest, EachDocumentKeepsItsViewAndThePaneShowsTheActiveOnes) {
  auto red = Open("red.pdf", 3, "1 0 0");
  auto blue = Open("blue.pdf", 5, "0 0 1");
  std::vector<CommandRun> runs;
  Panes::ThumbnailPane thumbnails(Recording(runs));
  std::shared_ptr<CoreDocument> active = red;

  PanesTest::FakePaneHost host;
  Panes::PaneManager::Views views;
  views.documentView = [&](int id) -> Platform::Ui::Window* {
    return id == Panes::PaneManager::kThumbnails ? thumbnails.ViewFor(PaneDocument(active)) : nullptr;
  };
  views.loadBlob = [] { return std::vector<std::uint8_t>(); };
  views.saveBlob = [](const std::vector<std::uint8_t>&) {};
  Panes::PaneManager panes(host, views, false);
  ASSERT_TRUE(panes.Create());

  panes.AttachActivePanes();
  Platform::Ui::Window* redView = host.panes.at(Panes::PaneManager::kThumbnails).content;
  ASSERT_NE(redView, nullptr);
  EXPECT_EQ(redView, thumbnails.ViewFor(PaneDocument(red)));
  EXPECT_FALSE(redView->IsVisible());

  active = blue;
  panes.AttachActivePanes();
  Platform::Ui::Window* blueView = host.panes.at(Panes::PaneManager::kThumbnails).content;
  ASSERT_NE(blueView, nullptr);
  EXPECT_NE(blueView, redView);
  EXPECT_EQ(thumbnails.GetPagesPreview(PaneDocument(blue))->GetDocument()->GetPageCount(), 5);

  // Back to the first document: its own view, kept meanwhile.
  active = red;
  panes.AttachActivePanes();
  EXPECT_EQ(host.panes.at(Panes::PaneManager::kThumbnails).content, redView);
  EXPECT_EQ(thumbnails.GetViewCount(), 2u);

  // The second document closes: its view goes; then the last one: the pane stays empty.
  blue.reset();
  panes.AttachActivePanes();
  EXPECT_EQ(thumbnails.GetViewCount(), 1u);
  red.reset();
  active.reset();
  panes.AttachActivePanes();
  EXPECT_EQ(host.panes.at(Panes::PaneManager::kThumbnails).content, nullptr);
  thumbnails.DropClosed();
  EXPECT_EQ(thumbnails.GetViewCount(), 0u);
}

TEST_F(ThumbnailPaneTest, ThumbnailsComeFromTheThumbnailThreadAndAClickGoesToThePage) {
  auto red = Open("red.pdf", 4, "1 0 0");
  std::vector<CommandRun> runs;
  Panes::ThumbnailPane thumbnails(Recording(runs));
  View::PagesPreview* preview = thumbnails.GetPagesPreview(PaneDocument(red));
  ASSERT_NE(preview, nullptr);
  const KeloTest::PageImage shown = ShowAndGrab(*preview, *red, 500, 400);

  // 200 x 300 pages in 136-pixel areas: 90.67 x 136, centred in the area of each cell.
  for (int k = 0; k < 4; ++k) {
    const int cellX = 5 + (k % 3) * 160, cellY = 3 + (k / 3) * 160;
    EXPECT_TRUE(Near(PixelAt(shown, cellX + 80, cellY + 4 + 68), kRed)) << k;
    EXPECT_TRUE(Near(PixelAt(shown, cellX + 80, cellY + 4 + 2), kRed)) << k;
    // Beside the thumbnail and in the band below it, no page.
    EXPECT_FALSE(Near(PixelAt(shown, cellX + 14, cellY + 4 + 68), kRed)) << k;
    EXPECT_FALSE(Near(PixelAt(shown, cellX + 80, cellY + 150), kRed)) << k;
  }
  EXPECT_FALSE(Near(PixelAt(shown, 5 + 160 + 80, 3 + 160 + 72), kRed)) << "the fifth cell is empty";

  KeloTest::Click(preview->Window(), 5 + 160 + 80, 3 + 60);
  KeloTest::Click(preview->Window(), 5 + 80, 3 + 160 + 60);
  KeloTest::Click(preview->Window(), 5 + 160 + 80, 3 + 160 + 60);
  KeloTest::ProcessEvents();
  EXPECT_EQ(runs, (std::vector<CommandRun>{{CommandId::kGoToPage, 2}, {CommandId::kGoToPage, 4}}));
}

// The dark columns of the number band below a cell's thumbnail (x from the cell's left).
std::vector<int> InkColumns(const KeloTest::PageImage& shown, int cellX, int cellY) {
  std::vector<int> columns;
  for (int x = 0; x < 160; ++x) {
    for (int y = cellY + 4 + 136; y < cellY + 160; ++y) {
      if ((PixelAt(shown, cellX + x, y) & 0xFF) < 0x90) {
        columns.push_back(x);
        break;
      }
    }
  }
  return columns;
}

TEST_F(ThumbnailPaneTest, EachThumbnailIsNumberedAndTheCurrentPagesCellIsMarked) {
  auto red = Open("red.pdf", 12, "1 0 0");
  std::vector<CommandRun> runs;
  int current = 2;
  const Core::Document* asked = nullptr;
  Panes::ThumbnailPane thumbnails(Recording(runs), [&](const Core::Document* document) {
    asked = document;
    return current;
  });
  View::PagesPreview* preview = thumbnails.GetPagesPreview(PaneDocument(red));
  ASSERT_NE(preview, nullptr);
  KeloTest::PageImage shown = ShowAndGrab(*preview, *red, 500, 400);
  EXPECT_EQ(asked, &red->Core());

  constexpr std::uint32_t kMarked = 0xCCE4F7;
  const auto cellOrigin = [](int k) { return std::pair{5 + (k % 3) * 160, 3 + (k / 3) * 160}; };
  for (int k = 0; k < 6; ++k) {
    const auto [cellX, cellY] = cellOrigin(k);
    // One-digit and two-digit numbers alike sit in the middle of the band, under the thumbnail.
    const std::vector<int> ink = InkColumns(shown, cellX, cellY);
    ASSERT_FALSE(ink.empty()) << "no number under page " << k + 1;
    EXPECT_NEAR((ink.front() + ink.back()) / 2.0, 80.0, 2.5) << k;
    EXPECT_LT(ink.back() - ink.front(), 24) << k;
    // The mark fills the cell's edge beside the thumbnail and the band, only for the current page.
    EXPECT_EQ(Near(PixelAt(shown, cellX + 8, cellY + 150), kMarked), k == 1) << k;
    EXPECT_EQ(Near(PixelAt(shown, cellX + 8, cellY + 70), kMarked), k == 1) << k;
  }
  EXPECT_TRUE(Near(PixelAt(shown, 5 + 160 + 80, 3 + 4 + 68), kRed)) << "the mark stays behind the page";

  // The document view moves on: the mark follows at the next refresh.
  current = 5;
  thumbnails.RefreshCurrentPage();
  shown = ShowAndGrab(*preview, *red, 500, 400);
  for (int k = 0; k < 6; ++k) {
    const auto [cellX, cellY] = cellOrigin(k);
    EXPECT_EQ(Near(PixelAt(shown, cellX + 8, cellY + 150), kMarked), k == 4) << k;
  }
}

TEST_F(ThumbnailPaneTest, ASourceTellsOfFinishedThumbnailsOnlyWhileItLives) {
  auto red = Open("red.pdf", 2, "1 0 0");
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>{400, 400}, Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  int drawn = 0;
  {
    Panes::ThumbnailPageSource source(red->Core(), [&drawn] { ++drawn; });
    EXPECT_EQ(source.GetPage(2), nullptr);
    EXPECT_EQ(source.GetPage(-1), nullptr);
    source.GetPage(0)->RequestRender(target, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 100.0f, 150.0f), nullptr);
    ASSERT_TRUE(red->WaitForThumbnails());
    EXPECT_EQ(drawn, 1);
    // The view and the core count one zoom (96 pixels per inch at 100 per cent).
    EXPECT_FLOAT_EQ(dynamic_cast<Core::Page*>(red->Core().GetPage(0))->GetThumbnailRendering().zoom, 50.0f);

    source.GetPage(1)->RequestRender(target, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 100.0f, 150.0f), nullptr);
    ASSERT_TRUE(red->Thumbnails()->WaitUntilIdle(std::chrono::seconds(20)));
  }
  // The news of the second thumbnail arrives after the source went.
  KeloTest::ProcessEvents();
  EXPECT_EQ(drawn, 1);
}

TEST_F(ThumbnailPaneTest, AThumbnailPreparedButNotQueuedIsDrawnAtTheNextRequest) {
  auto red = Open("red.pdf", 1, "1 0 0");
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>{400, 400}, Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  auto* page = dynamic_cast<Core::Page*>(red->Core().GetPage(0));
  const Math::Rectangle whole(0.0f, 0.0f, 100.0f, 150.0f);
  // As a cancelled drawing leaves it: prepared for the request, blank, in no queue.
  ASSERT_TRUE(page->PrepareThumbnail(target, 50.0f, 0.0f, whole));
  int drawn = 0;
  Panes::ThumbnailPageSource source(red->Core(), [&drawn] { ++drawn; });
  source.GetPage(0)->RequestRender(target, 50.0f, 0.0f, whole, nullptr);
  ASSERT_TRUE(red->WaitForThumbnails());
  EXPECT_EQ(drawn, 1);
  EXPECT_FALSE(page->GetThumbnailRendering().blank);
}

class ThumbnailPaneOracleTest : public ThumbnailPaneTest {};

TEST_F(ThumbnailPaneOracleTest, SeventeenPagesFillThreeColumnsOf160PixelCellsAsPdftoppmDrawsThem) {
  const auto path = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(path);
  KELO_REQUIRE_TOOL("pdftoppm");
  auto document = std::make_shared<CoreDocument>(path);
  std::vector<CommandRun> runs;
  Panes::ThumbnailPane thumbnails(Recording(runs));
  View::PagesPreview* preview = thumbnails.GetPagesPreview(PaneDocument(document));
  ASSERT_NE(preview, nullptr);
  const KeloTest::PageImage shown = ShowAndGrab(*preview, *document, 500, 980);

  View::PageManager& placed = preview->GetPageManager();
  std::set<int> columns;
  int count = 0;
  for (auto info = placed.FirstVisiblePage(); info; info = placed.NextVisiblePage(), ++count) {
    const int k = info->GetPageIndex();
    ASSERT_EQ(k, count);
    const Math::Rectangle rect = info->GetPageRect();
    columns.insert(static_cast<int>(rect.left));
    // A portrait page keeps the area's height and is centred across it.
    EXPECT_FLOAT_EQ(rect.top, 3.0f + static_cast<float>(k / 3) * 160.0f + 4.0f) << k;
    EXPECT_NEAR((rect.left + rect.right) / 2, 5.0f + static_cast<float>(k % 3) * 160.0f + 80.0f, 0.01f) << k;

    ThumbnailTest::ExpectLikePdftoppm(shown, rect, path, k + 1, folder_.Path());
  }
  EXPECT_EQ(count, 17);
  EXPECT_EQ(columns.size(), 3u);

  // The fifth thumbnail is the middle one of the second row.
  KeloTest::Click(preview->Window(), 5 + 160 + 80, 3 + 160 + 70);
  KeloTest::ProcessEvents();
  EXPECT_EQ(runs, (std::vector<CommandRun>{{CommandId::kGoToPage, 5}}));
}

}  // namespace
}  // namespace thumbnail_pane_test
