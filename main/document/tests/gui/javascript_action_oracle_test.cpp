// JavaScript actions run through the document view in the document's own script context: what
// one action defines, the next one sees, and the view's page and zoom answer to the script.

#include <gtest/gtest.h>

#include "common/settings/settings_values.h"
#include "core/document/actions/pdf_action_java_script.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "main/app/application.h"
#include "main/app/message_port.h"
#include "main/app/program_startup.h"
#include "main/document/document_controller.h"
#include "main/document/document_registry.h"
#include "main/document/document_view_binding.h"
#include "main/document/pdf_document.h"
#include "main/frame/main_frame.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace javascript_action_oracle_test {
namespace {

namespace Modifier = Platform::Ui::Modifier;

class NoMessages : public MessagePort {
 public:
  int shown = 0;
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return ++shown, 1; }
};

TEST(JavaScriptActionOracleTest, ActionsRunInTheDocumentsContext) {
  const auto sample = KeloTest::SamplePath("form-text-js-incremental.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  NoMessages messages;
  ProgramStartup services(messages);
  Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  MainFrame& frame = *services.Frame();
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({sample});
    KeloTest::PressKeyWith(frame.Window(), KeloTest::ToolkitKeyOfLetter('O'), Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  auto* binding = dynamic_cast<DocumentViewBinding*>(frame.GetActiveDocumentView());
  ASSERT_NE(binding, nullptr);
  const auto controller = services.Documents()->Documents().front();
  PDFDocument& document = *controller->GetDocument();
  auto* form = dynamic_cast<Core::AcroForm*>(document.GetAcroForm());
  ASSERT_NE(form, nullptr);
  const auto run = [&](const std::wstring& script) {
    binding->RunActions(
        {std::make_shared<Core::PDFActionJavaScript>(document.GetPDFFile(), document.GetRoot().get(), script)});
  };
  run(L"var kept = numPages + ':' + pageNum + ':' + (zoom > 0); 1 +");  // a syntax error runs nothing
  run(L"var kept = numPages + ':' + pageNum + ':' + (zoom > 0);");
  run(L"throw new Error('shown to nobody')");
  run(L"this.getField('txtPINNum').value = kept;");
  EXPECT_EQ(form->FindField(L"txtPINNum")->GetValue(), L"1:0:true");
  run(L"this.resetForm();");
  EXPECT_EQ(form->FindField(L"txtPINNum")->GetValue(), L"");
  EXPECT_EQ(messages.shown, 0);
  document.SetModifiedFlag(false);
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

}  // namespace
}  // namespace javascript_action_oracle_test
