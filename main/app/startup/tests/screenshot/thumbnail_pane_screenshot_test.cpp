// The program's frame with a real file opened through it and the thumbnail pane slid out at 500
// pixels, as the X server shows it: each thumbnail against pdftoppm, a click on one against the
// view and the page box, and the frame around the pages against a committed picture. Runs only
// under scripts/screenshot (Xvfb, xcb); KELO_SCREENSHOT_UPDATE=1 rewrites the committed picture.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "common/settings/settings_values.h"
#include "core/page/page/page.h"
#include "core/page/render/thumb_renderer.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/app/startup/tests/gui/view_picture.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/files/pdf_document.h"
#include "main/frame/status_bar/status_bar_creator.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/tests/gui/thumbnail_oracle.h"
#include "main/panes/thumbnails/thumbnail_pane.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/status_bar_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace thumbnail_pane_screenshot_test {
namespace {

using namespace std::chrono_literals;

class NoMessages : public App::MessagePort {
 public:
  int shown = 0;
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return ++shown, 1; }
};

// Every thumbnail the view shows, whole or in part, is drawn and the thread is idle.
bool ShownThumbnailsDrawn(View::PagesPreview& preview, Core::Document& document) {
  View::PageManager& placed = preview.GetPageManager();
  for (auto info = placed.FirstVisiblePage(); info; info = placed.NextVisiblePage()) {
    if (info->GetRect().IsEmpty()) continue;
    const auto* page = dynamic_cast<Core::Page*>(document.GetPage(info->GetPageIndex()));
    const Core::PageRendering thumbnail = page->GetThumbnailRendering();
    if (!thumbnail.bitmap || thumbnail.blank) return false;
  }
  const auto* thumbnails = dynamic_cast<Core::ThumbRenderer*>(document.GetThumbRenderer());
  return thumbnails && !thumbnails->IsRunning();
}

// A settled grab: the server shows the last paint a moment later, so two grabs must agree.
KeloTest::PageImage SettledGrab(const Platform::Ui::Window& window, View::PagesPreview& preview,
                                Core::Document& document) {
  KeloTest::PageImage shown;
  EXPECT_TRUE(KeloTest::WaitUntil(
      [&] {
        preview.Invalidate();
        KeloTest::ProcessEvents();
        if (!ShownThumbnailsDrawn(preview, document)) return false;
        KeloTest::PageImage now = KeloTest::GrabFromScreen(window);
        const bool same = now.width > 0 && KeloTest::MaxChannelDifference(now, shown) == 0;
        shown = std::move(now);
        return same;
      },
      30s));
  return shown;
}

// Compares the thumbnails wholly inside the view; the pages compared.
std::set<int> CompareShown(const KeloTest::PageImage& shown, View::PagesPreview& preview,
                           const std::filesystem::path& pdf, const std::filesystem::path& folder) {
  std::set<int> compared;
  const Math::Point client = preview.GetClientSize();
  View::PageManager& placed = preview.GetPageManager();
  for (auto info = placed.FirstVisiblePage(); info; info = placed.NextVisiblePage()) {
    const Math::Rectangle rect = info->GetPageRect();
    if (rect.top < 0 || rect.right > client.x || rect.bottom > client.y) continue;
    ThumbnailTest::ExpectLikePdftoppm(shown, rect, pdf, info->GetPageIndex() + 1, folder);
    compared.insert(info->GetPageIndex() + 1);
  }
  return compared;
}

TEST(ProgramThumbnailPaneOracleTest, TheSlidOutPaneShowsEveryPageLikePdftoppmAndAClickTurnsTheView) {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  if (!run || std::strcmp(run, "1") != 0) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{20, 20, 1220, 1000}, false, false}));
  NoMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Frame::MainFrame& frame = *services.Frame();
  services.LoadDocument(sample);
  KeloTest::ProcessEvents();
  ASSERT_EQ(frame.Window().ClientRect().right - frame.Window().ClientRect().left, 1200);
  auto* binding = dynamic_cast<Documents::DocumentViewBinding*>(frame.GetActiveViewPorts().tools);
  ASSERT_NE(binding, nullptr);
  Core::Document& document = *services.Documents()->Documents().front()->GetDocument();

  // The pane draws the document of the active window, through that document's engine set-up.
  const Panes::ThumbnailPane::Document active = services.ActivePaneDocument();
  ASSERT_EQ(active.document, &document);
  Panes::PaneManager& panes = *frame.GetPaneManager();
  panes.SetPaneSize(Panes::PaneManager::kThumbnails, 500, 120);
  panes.OnTabClicked(Panes::PaneManager::kThumbnails);
  KeloTest::ProcessEvents();
  View::PagesPreview* preview = frame.GetThumbnailPane()->GetPagesPreview(active);
  ASSERT_NE(preview, nullptr);
  Platform::Ui::ScrollViewWindow& window = preview->Window();
  ASSERT_TRUE(window.IsVisible());
  // The pane's frame and the view's scroll bar take their share: widen the pane until the view's
  // client area is 500 pixels wide.
  const auto settledClient = [&] {
    for (int round = 0; round < 5; ++round) {
      preview->Invalidate();
      KeloTest::ProcessEvents();
    }
    return static_cast<int>(preview->GetClientSize().x);
  };
  int width = 500;
  for (int round = 0; round < 4 && settledClient() != 500; ++round) {
    width += 500 - settledClient();
    panes.SetPaneSize(Panes::PaneManager::kThumbnails, width, 120);
  }
  ASSERT_EQ(settledClient(), 500) << width << " " << window.GetScrollInfo(Platform::Ui::ScrollBar::Vertical).page;

  // Three columns of 160-pixel cells; page by page from the top, then from the bottom.
  std::set<int> lefts, compared;
  View::PageManager& placed = preview->GetPageManager();
  for (const int code : {Platform::Ui::ScrollCode::Top, Platform::Ui::ScrollCode::Bottom}) {
    preview->OnScroll(Platform::Ui::ScrollBar::Vertical, code, 0);
    const KeloTest::PageImage shown = SettledGrab(window, *preview, document);
    ASSERT_EQ(shown.width, static_cast<int>(preview->GetClientSize().x));
    for (auto info = placed.FirstVisiblePage(); info; info = placed.NextVisiblePage())
      lefts.insert(static_cast<int>(info->GetPageRect().left));
    compared.merge(CompareShown(shown, *preview, sample, scratch.Path()));
  }
  EXPECT_EQ(lefts.size(), 3u);
  EXPECT_EQ(compared.size(), 17u);
  EXPECT_EQ(document.GetPageCount(), 17);

  // A click on the fifth thumbnail: page 5 in the view and "5" in the page box.
  preview->OnScroll(Platform::Ui::ScrollBar::Vertical, Platform::Ui::ScrollCode::Top, 0);
  KeloTest::ProcessEvents();
  Math::Rectangle fifth;
  for (auto info = placed.FirstVisiblePage(); info; info = placed.NextVisiblePage())
    if (info->GetPageIndex() == 4) fifth = info->GetPageRect();
  ASSERT_FALSE(fifth.IsEmpty());
  KeloTest::Click(window, static_cast<int>((fifth.left + fifth.right) / 2),
                  static_cast<int>((fifth.top + fifth.bottom) / 2));
  KeloTest::ProcessEvents();
  EXPECT_EQ(binding->GetCentralPage(), 5);
  auto* bar = dynamic_cast<Platform::Ui::StatusBarWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::StatusBar));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetText(bar->FindPane(CommandId::kGoToPage)), L"5");

  // The frame around the pages: the view's sheets and the thumbnails' sheets made white.
  if (panes.GetSlidOut() != Panes::PaneManager::kThumbnails) panes.OnTabClicked(Panes::PaneManager::kThumbnails);
  View::DocumentView& view = binding->GetView();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return dynamic_cast<Core::Page&>(*document.GetPage(4)).IsRendered(); }, 20s));
  view.Paint();
  KeloTest::PageImage picture = SettledGrab(frame.Window(), *preview, document);
  const Math::IntegerPoint origin = Platform::Ui::ClientToScreen(frame.Window(), {0, 0});
  const Math::IntegerPoint paneAt = Platform::Ui::ClientToScreen(window, {0, 0});
  // The slid-out pane lies over the view; its frame over a sheet goes white with the sheet.
  const Math::RECT pane{paneAt.x - origin.x, paneAt.y - origin.y, paneAt.x - origin.x + window.ClientRect().right,
                        paneAt.y - origin.y + window.ClientRect().bottom};
  const auto blank = [&](const Platform::Ui::Window& inside, const Math::Rectangle& rect) {
    const Math::IntegerPoint at = Platform::Ui::ClientToScreen(inside, {0, 0});
    const bool underPane = &inside != &window;
    const Math::RECT client = inside.ClientRect();
    const int left = std::max(0, static_cast<int>(rect.left)), top = std::max(0, static_cast<int>(rect.top));
    const int right = std::min(client.right, static_cast<int>(rect.right));
    const int bottom = std::min(client.bottom, static_cast<int>(rect.bottom));
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const int px = x + at.x - origin.x, py = y + at.y - origin.y;
        if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
        if (underPane && px >= pane.left && px < pane.right && py >= pane.top && py < pane.bottom) continue;
        picture.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.width) +
                       static_cast<std::size_t>(px)] = 0xFFFFFF;
      }
  };
  View::PageManager& viewPages = view.GetPageManager();
  for (auto info = viewPages.FirstVisiblePage(); info; info = viewPages.NextVisiblePage())
    blank(view.GetWindow(), View::DocumentView::SheetRect(info->GetPageRect()));
  for (auto info = placed.FirstVisiblePage(); info; info = placed.NextVisiblePage()) blank(window, info->GetPageRect());
  KeloTest::ExpectMatchesReference(
      picture, std::filesystem::path(KELO_SOURCE_DIR) / "main/app/tests/data/thumbnail_pane_frame.png");
  EXPECT_EQ(messages.shown, 0);
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

}  // namespace
}  // namespace thumbnail_pane_screenshot_test
