// Submit-form and import-data actions run through the document view of the program: the host is
// asked about before anything is sent and a refusal sends nothing; the import's file dialog
// proposes the action's file name in the document's folder and only the chosen file is read.

#include <gtest/gtest.h>

#include "core/document/actions/pdf_action_tree.h"
#include "core/forms/exchange/fdf_document.h"
#include "core/forms/fields/form_field.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "main/document/controller/document_ui.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/local_http_server.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_object_source.h"
#include "testing/whole_file.h"

namespace form_data_actions_oracle_test {
namespace {

// A page with a text field a and a parent p of two text fields q and r.
std::string FormFile() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddObject(4, "<< /FT /Tx /T (a) /V (x) >>");
  pdf.AddObject(5, "<< /T (p) /Kids [6 0 R 7 0 R] >>");
  pdf.AddObject(6, "<< /FT /Tx /T (q) /Parent 5 0 R /V (1) >>");
  pdf.AddObject(7, "<< /FT /Tx /T (r) /Parent 5 0 R /V (2) >>");
  pdf.AddXrefSection("/Size 8 /Root 1 0 R");
  return pdf.Bytes();
}

std::function<void(Platform::Ui::Dialog&)> Press(int button) {
  return [button](Platform::Ui::Dialog& dialog) { dialog.Click(button); };
}

TEST(FormDataActionsOracleTest, SubmitAsksForTheHostAndImportReadsTheChosenFile) {
  KeloTest::OpenedProgram program;
  const auto& scratch = program.scratch;
  const auto pdf = scratch / "form.pdf";
  KeloTest::WriteFile(pdf, FormFile());
  ASSERT_TRUE(program.Open(pdf));
  Documents::PDFDocument& document = *program.document;
  auto* form = program.form;
  ASSERT_NE(form, nullptr);

  KeloTest::LocalHttpServer server;
  server.Route("/submit", {200, "", "thanks"});
  const auto run = [&](const std::string& text) {
    const auto dictionary = KeloTest::ParsePdfObject(text);
    Core::PDFActionTree actions(document.GetPDFFile(), document.GetRoot().get());
    actions.Load(Core::CPDF_Dictionary(dictionary.get(), 37, "no action"));
    program.binding->RunActions(actions.GetActions());
  };
  const std::string submit = "<< /S /SubmitForm /Flags 4 /Fields [(a) (p)] /F (" + server.Url("/submit") + ") >>";
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog(Press(Documents::DocumentUi::kNo));
    run(submit);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(responder.Seen().size(), 1u);
  }
  EXPECT_TRUE(server.Requests().empty());
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog(Press(Documents::DocumentUi::kYes));
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends with the transfer
    run(submit);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(server.Requests()[0].find("\r\n\r\na=x&p.q=1&p.r=2"), std::string::npos) << server.Requests()[0];
  {
    // A file address is never offered to the user nor sent.
    KeloTest::ScriptedResponder responder;
    responder.Dialog(Press(Platform::Ui::DialogResult::Ok));  // the message that nothing was sent
    run("<< /S /SubmitForm /Flags 4 /F (file:///etc/passwd) >>");
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_EQ(server.Requests().size(), 1u);

  Core::FdfDocument values;
  values.SetValue(L"p.q", Core::FdfDocument::Value::Text(L"imported"));
  const auto chosen = scratch / "chosen.fdf";
  ASSERT_EQ(values.Save(chosen), Platform::Error::Success);
  {
    KeloTest::ScriptedResponder responder;
    Platform::Ui::FileDialogRequest asked;
    responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
      asked = request;
      Platform::Ui::FileDialogResult result;
      result.accepted = true;
      result.paths = {chosen};
      return result;
    });
    run("<< /S /ImportData /F (../../elsewhere/data.fdf) >>");
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(asked.fileName, L"data.fdf");
    EXPECT_EQ(asked.folder, scratch.Path());
  }
  EXPECT_EQ(form->FindField(L"p.q")->GetValue(), L"imported");
  EXPECT_TRUE(program.controller->IsModified());
  EXPECT_EQ(server.Requests().size(), 1u) << "an import sends nothing";
  EXPECT_EQ(program.messages.shown, 0);
}

}  // namespace
}  // namespace form_data_actions_oracle_test
