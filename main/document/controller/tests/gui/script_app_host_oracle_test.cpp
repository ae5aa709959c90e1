// The app object of document scripts in the program: app.alert shows the program's message box
// with the script's buttons and answers the one pressed, and app.execMenuItem moves the view.

#include <gtest/gtest.h>

#include "common/settings/settings_values.h"
#include "core/document/actions/pdf_action_java_script.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/files/pdf_document.h"
#include "main/frame/windows/main_frame.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace script_app_host_oracle_test {
namespace {

namespace Modifier = Platform::Ui::Modifier;

// Answers each message at once with 1, so nothing reported through this port waits for a user.
class NoMessages : public App::MessagePort {
 public:
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return 1; }
};

TEST(ScriptAppHostOracleTest, AlertShowsTheMessageBoxAndNextPageMovesTheView) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  // Both switches are written before InitInstance, so that startup already finds them off.
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  // Destruction runs in reverse order, so the port outlives the startup object that refers to it,
  // and that one outlives the application.
  NoMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Frame::MainFrame& frame = *services.Frame();
  {
    KeloTest::ScriptedResponder responder;
    // The answer is queued before the key press because the file dialog opens while the key is
    // being handled. Remaining() being 0 afterwards shows that the dialog did come up and took the
    // sample.
    responder.FileDialog({sample});
    KeloTest::PressKeyWith(frame.Window(), KeloTest::ToolkitKeyOfLetter('O'), Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  auto* binding = dynamic_cast<Documents::DocumentViewBinding*>(frame.GetActiveViewPorts().tools);
  ASSERT_NE(binding, nullptr);
  const auto controller = services.Documents()->Documents().front();
  Documents::PDFDocument& document = *controller->GetDocument();
  Documents::DocumentViewLink* view = controller->GetFirstView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetCurrentPage(), 1);
  // Wraps the text in a JavaScript action of the open document and runs it through the view's
  // binding, the way the document's own actions would run.
  const auto run = [&](const std::wstring& script) {
    binding->RunActions(
        {std::make_shared<Core::PDFActionJavaScript>(document.GetPDFFile(), document.GetRoot().get(), script)});
  };
  {
    // Yes answers 4: the script then turns the page; a name in the wrong case, or a save, does nothing.
    KeloTest::ScriptedResponder responder;
    // The box ends with 6 while the script compares with 4, so alert has to translate the button's
    // result into the script's own numbering. Here 6 becomes 4, the condition holds and NextPage
    // takes the view from page 1 to page 2.
    responder.Dialog([](Platform::Ui::Dialog& box) { box.EndDialog(6); });
    // The three ignored names follow the accepted one in the same script. A save dialog from
    // SaveAs would be a second entry in Seen(), and Quit must leave the document registered, which
    // the size check further down confirms.
    run(L"if (app.alert('Turn the page?', 2, 2) == 4) app.execMenuItem('NextPage');"
        L"app.execMenuItem('nextpage'); app.execMenuItem('SaveAs'); app.execMenuItem('Quit');");
    EXPECT_EQ(responder.Remaining(), 0u);
    ASSERT_EQ(responder.Seen().size(), 1u);
    // The message box puts the product's name before every title.
    EXPECT_EQ(responder.Seen()[0], "dialog: Kelo PDF 5 - JavaScript ");
  }
  // The page is waited for, as the view may reach it only after the script has returned.
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return view->GetCurrentPage() == 2; }));
  EXPECT_EQ(services.Documents()->Documents().size(), 1u);
  // No responder is left to answer a question about unsaved changes, so the modified flag is
  // cleared before the window is closed. ExitInstance comes last, once the frame has agreed to
  // close.
  document.SetModifiedFlag(false);
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

}  // namespace
}  // namespace script_app_host_oracle_test
