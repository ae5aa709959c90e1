// JavaScript actions run through the document view in the document's own script context: what
// one action defines, the next one sees, and the view's page and zoom answer to the script.

#include <gtest/gtest.h>

#include "core/document/actions/pdf_action_java_script.h"
#include "core/forms/fields/form_field.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/samples.h"

namespace javascript_action_oracle_test {
namespace {

TEST(JavaScriptActionOracleTest, ActionsRunInTheDocumentsContext) {
  const auto sample = KeloTest::SamplePath("form-text-js-incremental.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  PDFDocument& document = *program.document;
  auto* form = program.form;
  ASSERT_NE(form, nullptr);
  const auto run = [&](const std::wstring& script) {
    program.binding->RunActions(
        {std::make_shared<Core::PDFActionJavaScript>(document.GetPDFFile(), document.GetRoot().get(), script)});
  };
  run(L"var kept = numPages + ':' + pageNum + ':' + (zoom > 0); 1 +");  // a syntax error runs nothing
  run(L"var kept = numPages + ':' + pageNum + ':' + (zoom > 0);");
  run(L"throw new Error('shown to nobody')");
  run(L"this.getField('txtPINNum').value = kept;");
  EXPECT_EQ(form->FindField(L"txtPINNum")->GetValue(), L"1:0:true");
  run(L"this.resetForm();");
  EXPECT_EQ(form->FindField(L"txtPINNum")->GetValue(), L"");
  EXPECT_EQ(program.messages.shown, 0);
}

// A script's file choice goes through the program's Open dialog, listing all files; what the user
// confirms becomes the text field's value, a cancel keeps it.
TEST(JavaScriptActionOracleTest, BrowseForFileToSubmitAsksTheUser) {
  const auto sample = KeloTest::SamplePath("form-text-js-incremental.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  PDFDocument& document = *program.document;
  auto* form = program.form;
  ASSERT_NE(form, nullptr);
  const auto run = [&](const std::wstring& script) {
    program.binding->RunActions(
        {std::make_shared<Core::PDFActionJavaScript>(document.GetPDFFile(), document.GetRoot().get(), script)});
  };
  const auto field = form->FindField(L"txtPINNum");
  ASSERT_TRUE(field);
  const std::wstring before = field->GetValue();
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({});
    run(L"this.getField('txtPINNum').browseForFileToSubmit();");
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
    run(L"this.getField('txtPINNum').browseForFileToSubmit();");
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_FALSE(asked.save);
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].second, L"*");
  }
  EXPECT_EQ(field->GetValue(), L"/srv/forms/attachment.txt");
  EXPECT_EQ(program.messages.shown, 0);
}

}  // namespace
}  // namespace javascript_action_oracle_test
