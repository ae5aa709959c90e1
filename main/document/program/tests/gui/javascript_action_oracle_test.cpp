// JavaScript actions run through the document view in the document's own script context: what
// one action defines, the next one sees, the view's page and zoom answer to the script, and a
// script's file choice goes through the program's Open dialog, and its print request through the
// print dialog unless the file refuses printing.

#include <gtest/gtest.h>

#include "core/document/actions/pdf_action_java_script.h"
#include "core/forms/fields/form_field.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/print/print_dialog.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/qpdf_encryption.h"
#include "testing/samples.h"

namespace javascript_action_oracle_test {
namespace {

// The program with form-text-js-incremental.pdf open.
class JavaScriptActionOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto sample = KeloTest::SamplePath("form-text-js-incremental.pdf");
    KELO_REQUIRE_FILE(sample);
    ASSERT_TRUE(program_.Open(sample));
    ASSERT_NE(program_.form, nullptr);
  }

  // Runs the script as the view runs a JavaScript action.
  void Run(const std::wstring& script) {
    Documents::PDFDocument& document = *program_.document;
    program_.binding->RunActions(
        {std::make_shared<Core::PDFActionJavaScript>(document.GetPDFFile(), document.GetRoot().get(), script)});
  }

  KeloTest::OpenedProgram program_;
};

TEST_F(JavaScriptActionOracleTest, ActionsRunInTheDocumentsContext) {
  Run(L"var kept = numPages + ':' + pageNum + ':' + (zoom > 0); 1 +");  // a syntax error runs nothing
  Run(L"var kept = numPages + ':' + pageNum + ':' + (zoom > 0);");
  Run(L"throw new Error('shown to nobody')");
  Run(L"this.getField('txtPINNum').value = kept;");
  EXPECT_EQ(program_.form->FindField(L"txtPINNum")->GetValue(), L"1:0:true");
  Run(L"this.resetForm();");
  EXPECT_EQ(program_.form->FindField(L"txtPINNum")->GetValue(), L"");
  EXPECT_EQ(program_.messages.shown, 0);
}

// What the user confirms in the Open dialog, which lists all files, becomes the text field's
// value; a cancel keeps it.
TEST_F(JavaScriptActionOracleTest, BrowseForFileToSubmitAsksTheUser) {
  const auto field = program_.form->FindField(L"txtPINNum");
  ASSERT_TRUE(field);
  const std::wstring before = field->GetValue();
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({});
    Run(L"this.getField('txtPINNum').browseForFileToSubmit();");
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_EQ(field->GetValue(), before);
  {
    KeloTest::ScriptedResponder responder;
    Platform::Ui::FileDialogRequest asked;
    responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
      asked = request;
      Platform::Ui::FileDialogResult result;
      result.accepted = true;
      result.paths = {"/srv/forms/attachment.txt"};
      return result;
    });
    Run(L"this.getField('txtPINNum').browseForFileToSubmit();");
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_FALSE(asked.save);
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].second, L"*");
  }
  EXPECT_EQ(field->GetValue(), L"/srv/forms/attachment.txt");
  EXPECT_EQ(program_.messages.shown, 0);
}

// Answers the next dialog with Cancel; whether it was the print dialog.
void CancelPrintDialog(KeloTest::ScriptedResponder& responder, bool& opened) {
  responder.Dialog([&opened](Platform::Ui::Dialog& d) {
    opened = dynamic_cast<Printing::PrintDialog*>(&d) != nullptr;
    d.Click(Platform::Ui::DialogResult::Cancel);
  });
}

TEST_F(JavaScriptActionOracleTest, APrintRequestOpensThePrintDialog) {
  bool byScript = false, byKey = false;
  {
    KeloTest::ScriptedResponder responder;
    CancelPrintDialog(responder, byScript);
    Run(L"this.print();");
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  {
    KeloTest::ScriptedResponder responder;
    CancelPrintDialog(responder, byKey);
    KeloTest::PressKeyWith(program_.Frame().Window(), KeloTest::ToolkitKeyOfLetter('P'),
                           Platform::Ui::Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_TRUE(byScript);
  EXPECT_TRUE(byKey);
  EXPECT_EQ(program_.messages.shown, 0);
}

TEST(JavaScriptPrintOracleTest, AFileThatRefusesPrintingOpensNoPrintDialog) {
  const auto sample = KeloTest::SamplePath("form-text-js-incremental.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  const auto refused = program.scratch / "Документы Café.pdf";
  // AES-256 of revision 6 is refused at open; the 128-bit handler reads the same permission.
  ASSERT_TRUE(KeloTest::QpdfEncrypt(sample, {"", "owner", "128", "--print=none"}, refused));
  ASSERT_TRUE(program.Open(refused));
  KeloTest::ScriptedResponder responder;
  Documents::PDFDocument& document = *program.document;
  program.binding->RunActions(
      {std::make_shared<Core::PDFActionJavaScript>(document.GetPDFFile(), document.GetRoot().get(), L"this.print();")});
  EXPECT_TRUE(responder.Seen().empty());
}

}  // namespace
}  // namespace javascript_action_oracle_test
