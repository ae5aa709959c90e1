// The page-thumbnail pane in a real main frame, offscreen: its title in the interface language, the
// active document's thumbnails once slid out, and another document's when that one becomes active.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/frame/status_bar/status_bar_creator.h"
#include "main/frame/windows/main_frame.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/tests/gui/thumbnail_documents.h"
#include "main/panes/thumbnails/thumbnail_pane.h"
#include "platform/registry.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/status_bar_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace thumbnail_pane_frame_test {
namespace {

using ThumbnailTest::CoreDocument;
using ThumbnailTest::OneActiveDocument;

// The colour at the middle of the first thumbnail (the first cell of the grid, 160 pixels at 100 per cent).
std::uint32_t FirstThumbnailColour(Platform::Ui::Window& window) {
  const KeloTest::PageImage shown = KeloTest::Grab(window);
  if (shown.width < 85 || shown.height < 80) return 0;
  return shown.pixels[static_cast<std::size_t>(3 + 4 + 68) * static_cast<std::size_t>(shown.width) + 85] & 0xFFFFFF;
}

// How many visible labels and buttons of the frame show `text`.
long Showing(Frame::MainFrame& frame, const std::wstring& text) {
  const std::vector<std::wstring> shown = KeloTest::ShownTexts(frame.Window());
  return std::count(shown.begin(), shown.end(), text);
}

// Switches the interface language; English again at the end, also after a failed assertion, since
// the manager lives for the whole process.
struct InterfaceLanguage {
  ~InterfaceLanguage() { Common::LocalizationManager::Instance().SetLanguage(0); }
  void Set(int language) { Common::LocalizationManager::Instance().SetLanguage(language); }
};

// The title is looked up by number in the translation tables of the program's localisation module.
TEST(ThumbnailPaneFrameTest, ThePanesTitleShowsOnItsTabOrCaptionAndFollowsTheLanguage) {
  KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  ASSERT_TRUE(texts.Initialize(Platform::Registry::RootKey::CurrentUser)) << texts.InitializeError();
  InterfaceLanguage language;
  KeloTest::ScratchFolder folder;
  ThumbnailTest::WriteSolidPages(folder / "pages.pdf", 2, "0 1 0");
  OneActiveDocument services;
  services.active = std::make_shared<CoreDocument>(folder / "pages.pdf");
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  frame.Window().Resize(1200, 800);
  frame.Window().Show();
  frame.RefreshForActiveDocument();
  KeloTest::ProcessEvents();

  // Collapsed, the pane shows its title on its tab.
  EXPECT_EQ(Showing(frame, L"Page Thumbnails"), 1);
  language.Set(2);
  KeloTest::ProcessEvents();
  EXPECT_EQ(Showing(frame, L"Seitenminiaturen"), 1);
  EXPECT_EQ(Showing(frame, L"Page Thumbnails"), 0);

  // Docked, the tab goes and the pane's caption shows the title.
  frame.GetPaneManager()->TogglePane(Panes::PaneManager::kThumbnails);
  KeloTest::ProcessEvents();
  EXPECT_EQ(Showing(frame, L"Seitenminiaturen"), 1);
  language.Set(0);
  KeloTest::ProcessEvents();
  EXPECT_EQ(Showing(frame, L"Page Thumbnails"), 1);
  EXPECT_EQ(Showing(frame, L"Seitenminiaturen"), 0);
  EXPECT_TRUE(frame.Window().Close());
}

TEST(ThumbnailPaneFrameTest, TheSlidOutPaneShowsTheActiveDocumentsThumbnails) {
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  ThumbnailTest::WriteSolidPages(folder / "red.pdf", 3, "1 0 0");
  ThumbnailTest::WriteSolidPages(folder / "blue.pdf", 2, "0 0 1");
  auto red = std::make_shared<CoreDocument>(folder / "red.pdf");
  auto blue = std::make_shared<CoreDocument>(folder / "blue.pdf");

  OneActiveDocument services;
  services.active = red;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  frame.Window().Resize(1200, 800);
  frame.Window().Show();
  frame.RefreshForActiveDocument();
  KeloTest::ProcessEvents();

  Panes::PaneManager& panes = *frame.GetPaneManager();
  Panes::ThumbnailPane& thumbnails = *frame.GetThumbnailPane();
  View::PagesPreview* redView = thumbnails.GetPagesPreview(ThumbnailTest::PaneDocument(red));
  ASSERT_NE(redView, nullptr);
  // Collapsed, the pane keeps its view out of sight; a click on its tab slides it out.
  EXPECT_FALSE(redView->Window().IsVisible());
  panes.OnTabClicked(Panes::PaneManager::kThumbnails);
  KeloTest::ProcessEvents();
  EXPECT_EQ(panes.GetSlidOut(), Panes::PaneManager::kThumbnails);
  EXPECT_TRUE(redView->Window().IsVisible());
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return FirstThumbnailColour(redView->Window()) == 0xFF0000; }))
      << std::hex << FirstThumbnailColour(redView->Window());

  // Another document becomes active: the pane shows its thumbnails, and the first view waits.
  services.active = blue;
  frame.RefreshForActiveDocument();
  KeloTest::ProcessEvents();
  View::PagesPreview* blueView = thumbnails.GetPagesPreview(ThumbnailTest::PaneDocument(blue));
  ASSERT_NE(blueView, nullptr);
  EXPECT_NE(blueView, redView);
  EXPECT_FALSE(redView->Window().IsVisible());
  // The focus left the slid-out pane with the first view, which may have collapsed it.
  if (panes.GetSlidOut() != Panes::PaneManager::kThumbnails) panes.OnTabClicked(Panes::PaneManager::kThumbnails);
  KeloTest::ProcessEvents();
  EXPECT_TRUE(blueView->Window().IsVisible());
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return FirstThumbnailColour(blueView->Window()) == 0x0000FF; }))
      << std::hex << FirstThumbnailColour(blueView->Window());

  // No document: the pane is empty.
  services.active.reset();
  frame.RefreshForActiveDocument();
  KeloTest::ProcessEvents();
  EXPECT_FALSE(blueView->Window().IsVisible());
  EXPECT_TRUE(frame.Window().Close());
}

TEST(ThumbnailPaneFrameTest, AClickOnTheFifthThumbnailTakesTheViewThereAndPutsFiveInThePageBox) {
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder folder;
  ThumbnailTest::WriteSolidPages(folder / "pages.pdf", 17, "0 1 0");
  OneActiveDocument services;
  services.active = std::make_shared<CoreDocument>(folder / "pages.pdf");
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  // The commands reach a stand-in document view of 17 pages through the workspace's ports.
  KeloTest::FakeWorkspace workspace;
  workspace.view.pageCount = 17;
  frame.Window().Resize(1200, 1000);
  frame.Window().Show();
  frame.RefreshForActiveDocument();
  frame.GetPaneManager()->OnTabClicked(Panes::PaneManager::kThumbnails);
  KeloTest::ProcessEvents();
  View::PagesPreview* preview = frame.GetThumbnailPane()->GetPagesPreview(ThumbnailTest::PaneDocument(services.active));
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->Window().IsVisible());
  KeloTest::Grab(preview->Window());

  // The fifth thumbnail: the column count follows the pane's width.
  const int columns = std::max(1, (static_cast<int>(preview->GetClientSize().x) - 10) / 160);
  KeloTest::Click(preview->Window(), 5 + (4 % columns) * 160 + 80, 3 + (4 / columns) * 160 + 70);
  KeloTest::ProcessEvents();
  EXPECT_EQ(workspace.view.page, 5);
  auto* bar = dynamic_cast<Platform::Ui::StatusBarWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::StatusBar));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetText(bar->FindPane(CommandId::kGoToPage)), L"5");
  EXPECT_TRUE(frame.Window().Close());
}

}  // namespace
}  // namespace thumbnail_pane_frame_test
