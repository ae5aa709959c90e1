// A reset-form action run through the document view: the check box set on goes back to its
// default in memory and in the saved file, as qpdf reads it, and no undo step is recorded.

#include <gtest/gtest.h>

#include "common/settings/settings_values.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/catalog/catalog.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/button_form_field.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "core/objects/write/save_context.h"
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
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace reset_form_action_oracle_test {
namespace {

namespace Modifier = Platform::Ui::Modifier;

// Answers each message at once with 1 instead of showing it, so nothing waits for a user, and
// keeps the count that the test compares with 0 at its end.
class NoMessages : public MessagePort {
 public:
  int shown = 0;
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return ++shown, 1; }
};

// The action (A) of the first widget among the field's Kids.
Core::CPDF_Dictionary FirstWidgetAction(Core::PDFFile& file, const Core::FormField& field) {
  // The casts and dereferences here are unchecked: the field must have a reference and a Kids
  // array whose first entry is a dictionary. Kids and its entry may be indirect, so both are
  // resolved through the file before the cast.
  const auto* dictionary = static_cast<const Core::PDFObjectDictionary*>(file.LoadObjByRef(*field.FindReference()));
  const auto* kids = static_cast<const Core::PDFObjectArray*>(dictionary->Get("Kids")->Resolve(&file));
  const auto* widget = static_cast<const Core::PDFObjectDictionary*>(kids->Get(0)->Resolve(&file));
  return Core::CPDF_Dictionary(widget->Get("A"), Core::AnnotationError::WrongEntry, "no action");
}

TEST(ResetFormActionOracleTest, TheResetButtonsActionTurnsTheCheckBoxOffAgain) {
  const auto sample = KeloTest::SamplePath("form-checkbox.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  // Both settings are written before the program starts, so that neither notice can come up during
  // a start that has no answer prepared for it.
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  NoMessages messages;
  ProgramStartup services(messages);
  Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  MainFrame& frame = *services.Frame();
  {
    KeloTest::ScriptedResponder responder;
    // The answer is queued before the key press, because the file dialog comes up while the press
    // is handled. Nothing remaining afterwards shows that the dialog was really asked for.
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
  // The cast gives null both when there is no field A and when it is not a button, so the one
  // assertion below covers either case.
  auto check = std::dynamic_pointer_cast<Core::ButtonFormField>(form->FindField(L"A"));
  auto reset = form->FindField(L"all");
  ASSERT_TRUE(check && reset);
  // The box is turned on first, so that Off can later come only from the action. The history is
  // read after this, which keeps a step recorded by this change out of the comparison.
  check->SetValue(L"Yes", nullptr);
  ASSERT_EQ(check->GetValue(), L"Yes");
  const int undoBefore = document.GetActionHistory().GetLast();

  Core::PDFActionTree actions(document.GetPDFFile(), document.GetRoot().get());
  actions.Load(FirstWidgetAction(document.GetPDFFile(), *reset));
  binding->RunActions(actions.GetActions());
  EXPECT_EQ(check->GetValue(), L"Off");
  EXPECT_EQ(document.GetActionHistory().GetLast(), undoBefore);
  EXPECT_TRUE(controller->IsModified());

  const auto target = scratch / "reset.pdf";
  Core::SaveContext context;
  ASSERT_EQ(document.Save(target, false, context), Core::Document::kSaved);
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", target.string()});
  ASSERT_TRUE(report.QpdfSucceeded()) << report;
  // Counting the matches makes the test fail when the report holds no field A, where the loop
  // alone would pass without checking anything.
  int seen = 0;
  const KeloTest::Json json = KeloTest::Json::parse(report.output);
  for (const auto& field : json["acroform"]["fields"]) {
    if (field["fullname"] != "A") continue;
    ++seen;
    EXPECT_EQ(field["value"], "/Off");
    // The value and the appearance state are separate entries: with the first reset alone, a
    // viewer could still draw the box as checked.
    EXPECT_EQ(field["annotation"]["appearancestate"], "/Off");
  }
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(messages.shown, 0);
  // With the flag cleared the window closes without a question about saving, for which no answer
  // is queued here.
  document.SetModifiedFlag(false);
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

}  // namespace
}  // namespace reset_form_action_oracle_test
