// The program's frame (offscreen) as a user reads it with documents open: the title names the
// active document, the status bar's buttons show their short texts and the zoom its percentage,
// the side tabs their panes' titles; a page at 100 % is as large as on paper at 96 pixels per
// inch; Ctrl+F4 closes the active document.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/settings/settings_values.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/controller/document_window.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/tests/gui/thumbnail_documents.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/scroll_view_window.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace frame_captions_test {
namespace {

namespace Modifier = Platform::Ui::Modifier;

class NoMessages : public App::MessagePort {
 public:
  int shown = 0;
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return ++shown, 1; }
};

bool Shows(const Platform::Ui::Window* window, const std::wstring& text) {
  if (!window) return false;
  const std::vector<std::wstring> texts = KeloTest::ShownTexts(*window);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(FrameCaptionsTest, TheFrameNamesTheActiveDocumentAndItsControlsShowTheirTexts) {
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{20, 20, 1220, 820}, false, false}));
  ThumbnailTest::WriteSolidPages(scratch / "red.pdf", 3, "1 0 0");  // 200 by 300 points a page
  ThumbnailTest::WriteSolidPages(scratch / "blue.pdf", 2, "0 0 1");
  NoMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Frame::MainFrame& frame = *services.Frame();
  Platform::Ui::FrameWindow& window = frame.Window();
  EXPECT_EQ(window.Title(), L"Kelo PDF 5");
  const Platform::Ui::Window* bar = window.Slot(Platform::Ui::FrameSlot::StatusBar);
  const Platform::Ui::Window* left = window.Slot(Platform::Ui::FrameSlot::LeftPane);
  // Without pictures each button shows its short text, the find box its label.
  for (const wchar_t* caption : {L"Find:", L"Find", L"First Page", L"Previous Page", L"Next Page", L"Last Page",
                                 L"Full Screen", L"Fit", L"Layout"})
    EXPECT_TRUE(Shows(bar, caption)) << std::string(caption, caption + std::wcslen(caption));
  for (const wchar_t* tab : {L"Bookmarks", L"Page Thumbnails", L"Signatures"}) EXPECT_TRUE(Shows(left, tab));
  // The pin of the docked recent documents pane puts it into the bar; its tab brings it out again.
  KeloTest::ProcessEvents();
  ASSERT_TRUE(KeloTest::ClickButton(*left, L"\u2013"));
  KeloTest::ProcessEvents();
  EXPECT_FALSE(Shows(left, L"\u2013"));
  ASSERT_TRUE(KeloTest::ClickButton(*left, L"Recent Documents"));
  KeloTest::ProcessEvents();
  EXPECT_EQ(frame.GetPaneManager()->GetSlidOut(), Panes::PaneManager::kRecentDocuments);
  ASSERT_TRUE(KeloTest::ClickButton(*left, L"Recent Documents"));
  KeloTest::ProcessEvents();
  EXPECT_EQ(frame.GetPaneManager()->GetSlidOut(), 0);

  const auto open = [&](const std::filesystem::path& path) {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({path});
    Platform::Ui::Window* target = &window;
    window.SetFocus();
    if (auto* binding = dynamic_cast<Documents::DocumentViewBinding*>(frame.GetActiveViewPorts().tools)) {
      target = &binding->GetView().GetWindow();
      target->SetFocus();
    }
    KeloTest::PressKeyWith(*target, KeloTest::ToolkitKeyOfLetter('O'), Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
    KeloTest::ProcessEvents();
  };
  const auto activeView = [&]() -> View::DocumentView* {
    auto* binding = dynamic_cast<Documents::DocumentViewBinding*>(frame.GetActiveViewPorts().tools);
    return binding ? &binding->GetView() : nullptr;
  };

  open(scratch / "red.pdf");
  EXPECT_EQ(window.Title(), L"Kelo PDF 5 - red");
  View::DocumentView* red = activeView();
  ASSERT_NE(red, nullptr);
  ASSERT_EQ(red->GetZoom(), 100.0f);
  EXPECT_TRUE(Shows(bar, L"100%"));
  // 100 % shows a page at 96 pixels per inch: 200 points are 266.7 pixels.
  const auto placed = red->GetPageManager().GetVisiblePage(0);
  ASSERT_NE(placed, nullptr);
  EXPECT_NEAR(placed->GetPageRect().GetWidth(), 200.0f * 96.0f / 72.0f, 0.1f);
  EXPECT_NEAR(std::fabs(placed->GetPageRect().GetHeight()), 300.0f * 96.0f / 72.0f, 0.1f);
  Command::ActionRegistry::Run(CommandId::kZoomIn);  // zoom in
  EXPECT_EQ(red->GetZoom(), 130.0f);
  EXPECT_TRUE(Shows(bar, L"130%"));

  open(scratch / "blue.pdf");
  EXPECT_EQ(window.Title(), L"Kelo PDF 5 - blue");
  EXPECT_TRUE(Shows(bar, L"100%"));
  for (const auto& controller : services.Documents()->Documents())
    if (controller->GetDocument()->GetTitle() == L"red") controller->window->Activate();
  KeloTest::ProcessEvents();
  EXPECT_EQ(window.Title(), L"Kelo PDF 5 - red");
  EXPECT_TRUE(Shows(bar, L"130%"));

  // Ctrl+F4 closes the active document; the title follows, down to the product alone.
  KeloTest::PressKeyWith(red->GetWindow(), KeloTest::ToolkitKeyF(4), Modifier::Control);
  KeloTest::ProcessEvents();
  EXPECT_EQ(services.Documents()->Documents().size(), 1u);
  EXPECT_EQ(window.Title(), L"Kelo PDF 5 - blue");
  ASSERT_NE(activeView(), nullptr);
  EXPECT_TRUE(activeView()->GetWindow().HasFocus());
  KeloTest::PressKeyWith(activeView()->GetWindow(), KeloTest::ToolkitKeyF(4), Modifier::Control);
  KeloTest::ProcessEvents();
  EXPECT_TRUE(services.Documents()->Documents().empty());
  EXPECT_EQ(window.Title(), L"Kelo PDF 5");
  EXPECT_EQ(messages.shown, 0);
  EXPECT_TRUE(window.Close());
  application.ExitInstance();
}

}  // namespace
}  // namespace frame_captions_test
