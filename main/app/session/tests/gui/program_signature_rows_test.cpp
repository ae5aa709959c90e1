// A signature field signed through the program's properties pane, offscreen: the reportlab
// fixture's unsigned field selected, a reason and a new identity kept in a PKCS#12 file set in
// its rows, Ctrl+S; pdfsig and openssl read the results. The same identity chosen for the other
// field then asks its password, and a wrong one is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/signatures/signature_certificate_list.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_signature_widget_annotation.h"
#include "main/dialogs/messages/ask_password_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/lists/properties_view.h"
#include "main/panes/lists/signatures_view.h"
#include "platform/child_process.h"
#include "platform/ui/property_grid_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace program_signature_rows_test {
namespace {

namespace fs = std::filesystem;

// The pane's row named `name` (in the interface language) under the category `category`; null
// when it shows none.
Controls::PropertyRow* RowNamed(Panes::PropertiesView& pane, const std::wstring& category, const std::wstring& name) {
  for (const int group : pane.Grid().Categories()) {
    if (pane.Grid().GetCaption(group) != category) continue;
    for (const int handle : pane.Grid().Children(group))
      if (Controls::PropertyRow* row = pane.RowOf(handle); row && row->GetProperty().name == name) return row;
  }
  return nullptr;
}

struct SignatureProgram {
  SignatureProgram() {
    const auto made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/annots/widgets/tests/make_signature_fixture.py").string(), file.string()});
    EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";
  }
  bool Open() {
    if (!program.Open(file)) return false;
    program.Frame().Window().Resize(1000, 700);
    program.Frame().Window().Show();
    // Fields are designed, not filled: the hand tool would lock their rows.
    program.binding->GetView().SetTool(View::DocumentView::kEdit);
    pane = std::dynamic_pointer_cast<Panes::PropertiesView>(program.controller->GetPropertiesView());
    return pane != nullptr;
  }
  // The pane shows the field's widget.
  std::shared_ptr<Core::SignatureFormField> Show(const wchar_t* name) {
    const auto field = std::dynamic_pointer_cast<Core::SignatureFormField>(program.form->FindField(name));
    EXPECT_NE(field, nullptr);
    if (!field) return nullptr;
    const auto widget = field->GetFirstWidget();
    std::shared_ptr<Annots::GUIAnnotation> shown;
    EXPECT_TRUE(KeloTest::WaitUntil([&] {
      shown = program.binding->GetAnnotationManagers().Find(widget.get());
      return shown != nullptr;
    }));
    EXPECT_NE(std::dynamic_pointer_cast<Annots::GUISignatureWidgetAnnotation>(shown), nullptr);
    pane->ShowObject(std::dynamic_pointer_cast<Controls::Propertiable>(shown));
    return field;
  }
  Controls::PropertyRow& Row(const wchar_t* category, const wchar_t* name) {
    Controls::PropertyRow* row = RowNamed(*pane, category, name);
    if (!row) throw std::runtime_error("no row " + Common::WideToUtf8(name));
    return *row;
  }
  // Picks the entry of the row's drop-down at `index` as a user does.
  void Pick(Controls::PropertyRow& row, int index) {
    pane->Grid().SetCurrentEntry(row.Handle(), index);
    row.AfterEdit(pane->Grid().GetValueText(row.Handle()));
    row.ValueChanged(pane->Grid().GetValueText(row.Handle()));
  }

  KeloTest::ScratchFolder home{"kelo-signing-home-"};
  KeloTest::ScopedEnv homeVariable{"HOME", home.Path().string()};
  KeloTest::OpenedProgram program;
  fs::path file = program.scratch / "Contrato.pdf";
  std::shared_ptr<Panes::PropertiesView> pane;
};

TEST(ProgramSignatureRowsOracleTest, ANewIdentityInAPkcs12FileSignsAtTheSave) {
  KELO_REQUIRE_TOOL("pdfsig");
  KELO_REQUIRE_TOOL("openssl");
  SignatureProgram s;
  ASSERT_TRUE(s.Open());
  const auto approval = s.Show(L"approval");
  ASSERT_NE(approval, nullptr);
  const std::wstring password = L"Segredo ção 9";
  const fs::path pfx = s.home / "ids" / "ana.pfx";
  fs::create_directories(pfx.parent_path());
  auto& identities = Core::SignatureCertificateList::Instance();
  const int known = identities.Count();
  try {
    s.Row(L"Signature", L"Reason").ValueChanged(L"I am the author of this document");
    // The new-identity entry follows the known identities; it is then named in place.
    s.Pick(s.Row(L"Certificate", L"Name"), known);
    ASSERT_TRUE(approval->GetCertificate());
    s.Row(L"Certificate", L"Name").AfterEdit(L"Ana Lima");
    s.Row(L"Certificate", L"Email").ValueChanged(L"ana@example.org");
    s.Row(L"Certificate", L"Country/Region").ValueChanged(L"Portugal");
    s.Pick(s.Row(L"Certificate", L"Storage Type"), Annots::GUISignatureWidgetAnnotation::kPkcs12File);
    // The file row proposes the documents folder and the name.
    EXPECT_EQ(approval->GetCertificate()->GetExportPath().find(Platform::FromPath(s.home.Path())), 0u);
    s.Row(L"Certificate", L"Save Path").ValueChanged(Platform::FromPath(pfx.parent_path() / "ana"));
    s.Row(L"Certificate", L"Password").ValueChanged(password);
  } catch (const std::exception& error) {
    FAIL() << error.what();
  }
  EXPECT_EQ(approval->GetCertificate()->GetName(), L"Ana Lima");
  EXPECT_EQ(approval->GetReason(), L"I am the author of this document");
  const auto signatures = std::dynamic_pointer_cast<Panes::SignaturesView>(s.program.controller->GetSignaturesView());
  ASSERT_NE(signatures, nullptr);
  EXPECT_EQ(signatures->ShownTexts(), (std::vector<std::wstring>{L"Unsigned Signature", L"Unsigned Signature"}));
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    KeloTest::PressKeyWith(s.program.Frame().Window(), KeloTest::ToolkitKeyOfLetter('S'),
                           Platform::Ui::Modifier::Control);
  }
  const auto checked = KeloTest::RunTool("pdfsig", {"-nocert", s.file.string()});
  EXPECT_NE(checked.output.find("Signature is Valid."), std::string::npos) << checked;
  EXPECT_NE(checked.output.find("Signer Certificate Common Name: Ana Lima"), std::string::npos) << checked;
  // The reason is in the signature dictionary, as qpdf reads it.
  std::string reason;
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(s.file);
  for (const auto& [key, object] : objects.items())
    if (object.contains("value") && object["value"].is_object() && object["value"].value("/Type", "") == "/Sig")
      reason = object["value"].value("/Reason", "");
  EXPECT_EQ(reason, "u:I am the author of this document");
  const auto opened = KeloTest::RunTool("openssl", {"pkcs12", "-info", "-nokeys", "-in", pfx.string(), "-passin",
                                                    "pass:" + Common::WideToUtf8(password)});
  EXPECT_TRUE(opened.Succeeded()) << opened;
  EXPECT_NE(opened.output.find("CN = Ana Lima"), std::string::npos) << opened;
  // The save lists the field again, signed.
  EXPECT_EQ(signatures->ShownTexts(),
            (std::vector<std::wstring>{L"Revision 1 of 1: Signed by Ana Lima", L"Unsigned Signature"}));

  // The same identity for the other field: its password is asked, a wrong one refused until
  // Cancel, then the right one taken.
  const auto witness = s.Show(L"witness");
  ASSERT_NE(witness, nullptr);
  const int ana = identities.IndexOf(approval->GetCertificate());
  ASSERT_GE(ana, 0);
  std::vector<std::wstring> prompts, messages;
  {
    KeloTest::ScriptedResponder responder;
    const auto answer = [&](const std::wstring& typed) {
      responder.Dialog([&, typed](Platform::Ui::Dialog& d) {
        prompts.push_back(L"asked");
        d.SetItemText(Dialogs::AskPasswordDialog::EditId, typed);
        d.Click(Platform::Ui::DialogResult::Ok);
      });
    };
    answer(L"segredo");
    responder.Dialog([&](Platform::Ui::Dialog& box) {
      messages.push_back(dynamic_cast<Message::Dialog&>(box).Text());
      box.Click(Platform::Ui::DialogResult::Ok);
    });
    responder.Dialog([&](Platform::Ui::Dialog& d) { d.Click(Platform::Ui::DialogResult::Cancel); });
    s.Pick(s.Row(L"Certificate", L"Name"), ana);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_EQ(prompts.size(), 1u);
  EXPECT_EQ(messages, std::vector<std::wstring>{L"The password you have entered is incorrect"});
  EXPECT_EQ(witness->GetCertificate(), nullptr);
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.SetItemText(Dialogs::AskPasswordDialog::EditId, password);
      d.Click(Platform::Ui::DialogResult::Ok);
    });
    s.Pick(s.Row(L"Certificate", L"Name"), ana);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_EQ(witness->GetCertificate(), approval->GetCertificate());
}

// A row of the signatures pane shows the field's page, frames its widget and shows it in the
// properties pane, also for a field without /P and under the hand tool.
TEST(ProgramSignatureRowsOracleTest, ARowOfTheSignaturesPaneSelectsItsField) {
  SignatureProgram s;
  ASSERT_TRUE(s.Open());
  s.program.binding->GetView().SetTool(View::DocumentView::kHand);
  const auto signatures = std::dynamic_pointer_cast<Panes::SignaturesView>(s.program.controller->GetSignaturesView());
  ASSERT_NE(signatures, nullptr);
  ASSERT_EQ(signatures->Fields().size(), 2u);
  const auto witness = s.Show(L"witness");
  ASSERT_NE(witness, nullptr);
  s.pane->ShowObject(nullptr);
  signatures->OnItemClick(1);
  const auto shown = std::dynamic_pointer_cast<Annots::GUISignatureWidgetAnnotation>(
      s.program.binding->GetAnnotationManagers().Find(witness->GetFirstWidget().get()));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->IsTransforming());
  EXPECT_NE(RowNamed(*s.pane, L"Signature", L"Reason"), nullptr);
}

}  // namespace
}  // namespace program_signature_rows_test
