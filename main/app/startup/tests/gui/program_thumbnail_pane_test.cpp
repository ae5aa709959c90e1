// The thumbnail pane of the program (offscreen) with documents opened by Ctrl+O: it shows the
// active document window's pages, and another's when that window becomes active; the cell of the
// document view's current page is marked and follows it.

#include <gtest/gtest.h>

#include "common/settings/settings_values.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/controller/document_window.h"
#include "main/document/files/pdf_document.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/tests/gui/thumbnail_documents.h"
#include "main/panes/thumbnails/thumbnail_pane.h"
#include "main/view/layout/page_info.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace program_thumbnail_pane_test {
namespace {

class NoMessages : public App::MessagePort {
 public:
  int shown = 0;
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return ++shown, 1; }
};

// The colour at the middle of the first thumbnail (the grid's first 160-pixel cell).
std::uint32_t FirstThumbnailColour(Platform::Ui::Window& window) {
  const KeloTest::PageImage shown = KeloTest::Grab(window);
  if (shown.width < 85 || shown.height < 80) return 0;
  return shown.pixels[static_cast<std::size_t>(3 + 4 + 68) * static_cast<std::size_t>(shown.width) + 85] & 0xFFFFFF;
}

// The 0-based page whose cell shows the current mark beside its thumbnail; -1 for none.
int MarkedPage(View::PagesPreview& view) {
  const KeloTest::PageImage shown = KeloTest::Grab(view.Window());
  int marked = -1;
  View::PageManager& manager = view.GetPageManager();
  for (auto info = manager.FirstVisiblePage(); info; info = manager.NextVisiblePage()) {
    const Math::Rectangle rect = info->GetPageRect();
    const float side = std::max(rect.right - rect.left, rect.bottom - rect.top);
    const int x = static_cast<int>((rect.left + rect.right - side) / 2) - 3;
    const int y = static_cast<int>((rect.top + rect.bottom) / 2);
    if (x < 0 || y < 0 || x >= shown.width || y >= shown.height) continue;
    if ((shown.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width) + x] & 0xFFFFFF) == 0xCCE4F7)
      marked = info->GetPageIndex();
  }
  return marked;
}

TEST(ProgramThumbnailPaneTest, ThePaneShowsTheActiveDocumentWindowsPagesAndFollowsActivation) {
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{20, 20, 1220, 820}, false, false}));
  ThumbnailTest::WriteSolidPages(scratch / "red.pdf", 3, "1 0 0");
  ThumbnailTest::WriteSolidPages(scratch / "blue.pdf", 2, "0 0 1");
  NoMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Frame::MainFrame& frame = *services.Frame();
  EXPECT_EQ(services.ActivePaneDocument().document, nullptr);

  Panes::PaneManager& panes = *frame.GetPaneManager();
  const auto open = [&](const std::filesystem::path& path) {
    // The user clicks back into the frame first: the slid-out pane goes.
    if (panes.GetSlidOut() == Panes::PaneManager::kThumbnails) panes.OnTabClicked(Panes::PaneManager::kThumbnails);
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({path});
    // The key goes where the focus is: the active document's view, or the empty frame.
    Platform::Ui::Window* target = &frame.Window();
    if (auto* binding = dynamic_cast<Documents::DocumentViewBinding*>(frame.GetActiveViewPorts().tools)) {
      target = &binding->GetView().GetWindow();
      target->SetFocus();
    }
    KeloTest::PressKeyWith(*target, KeloTest::ToolkitKeyOfLetter('O'), Platform::Ui::Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
    KeloTest::ProcessEvents();
  };
  const auto controllerOf = [&](const std::wstring& title) -> std::shared_ptr<Documents::DocumentController> {
    for (const auto& controller : services.Documents()->Documents())
      if (controller->GetDocument()->GetTitle() == title) return controller;
    return nullptr;
  };
  Panes::ThumbnailPane& thumbnails = *frame.GetThumbnailPane();
  const auto shownView = [&]() -> View::PagesPreview* {
    if (panes.GetSlidOut() != Panes::PaneManager::kThumbnails) panes.OnTabClicked(Panes::PaneManager::kThumbnails);
    KeloTest::ProcessEvents();
    return thumbnails.GetPagesPreview(services.ActivePaneDocument());
  };

  open(scratch / "red.pdf");
  const auto red = controllerOf(L"red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(services.ActivePaneDocument().document, red->GetDocument());
  View::PagesPreview* redView = shownView();
  ASSERT_NE(redView, nullptr);
  EXPECT_TRUE(redView->Window().IsVisible());
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return FirstThumbnailColour(redView->Window()) == 0xFF0000; }))
      << std::hex << FirstThumbnailColour(redView->Window());

  // The first page is current; a click on the third thumbnail takes the view there, and the mark
  // follows it.
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return MarkedPage(*redView) == 0; })) << MarkedPage(*redView);
  {
    View::PageManager& manager = redView->GetPageManager();
    for (auto info = manager.FirstVisiblePage(); info; info = manager.NextVisiblePage()) {
      if (info->GetPageIndex() != 2) continue;
      const Math::Rectangle rect = info->GetPageRect();
      KeloTest::Click(redView->Window(), static_cast<int>((rect.left + rect.right) / 2),
                      static_cast<int>((rect.top + rect.bottom) / 2));
    }
  }
  KeloTest::ProcessEvents();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return MarkedPage(*redView) == 2; })) << MarkedPage(*redView);

  // A second document: its window is active, the pane swaps to its pages.
  open(scratch / "blue.pdf");
  const auto blue = controllerOf(L"blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(services.ActivePaneDocument().document, blue->GetDocument());
  View::PagesPreview* blueView = shownView();
  ASSERT_NE(blueView, nullptr);
  EXPECT_NE(blueView, redView);
  EXPECT_FALSE(redView->Window().IsVisible());
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return FirstThumbnailColour(blueView->Window()) == 0x0000FF; }))
      << std::hex << FirstThumbnailColour(blueView->Window());

  // The first window active again: its view comes back, not a new one.
  red->window->Activate();
  KeloTest::ProcessEvents();
  EXPECT_EQ(services.ActivePaneDocument().document, red->GetDocument());
  EXPECT_EQ(shownView(), redView);
  EXPECT_TRUE(redView->Window().IsVisible());
  EXPECT_FALSE(blueView->Window().IsVisible());
  EXPECT_EQ(thumbnails.GetViewCount(), 2u);
  EXPECT_EQ(messages.shown, 0);
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

}  // namespace
}  // namespace program_thumbnail_pane_test
