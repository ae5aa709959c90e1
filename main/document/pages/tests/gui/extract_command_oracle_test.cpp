// The extract command in the program: pages 2 and 4 chosen in its dialog are written beside the
// document as "Extracted Document 1.pdf", which opens with their text, the outline and the form
// field; the document and its file stay as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/view_document_port.h"
#include "main/dialogs/pages/operations/range_dialog_owner.h"
#include "main/document/pages/tests/five_pages.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/qpdf_check.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace extract_command_oracle_test {
namespace {

namespace fs = std::filesystem;
using P = Dialogs::PagesRangeDialog;

TEST(ExtractCommandOracleTest, PagesTwoAndFourBecomeANewDocumentBesideTheSource) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  const fs::path source = program.scratch / "Café" / "A.pdf";
  fs::create_directories(source.parent_path());
  KeloTest::WriteFile(source, KeloTest::FivePages());
  ASSERT_TRUE(program.Open(source));
  const std::string before = KeloTest::ReadFile(source);
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) {
      P& panel = dynamic_cast<Dialogs::RangeDialogOwner&>(d).RangePanel();
      panel.Click(P::RangeChoiceId);
      panel.SetItemText(P::RangeTextId, L"2,4");
      d.Click(Platform::Ui::DialogResult::Ok);
    });
    // The progress dialog ends by itself with the job.
    responder.Dialog([](Platform::Ui::Dialog&) {});
    Command::ActionRegistry::Run(CommandId::kExtractPages);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  const fs::path extracted = source.parent_path() / "Extracted Document 1.pdf";
  ASSERT_TRUE(fs::exists(extracted));
  const auto text = KeloTest::RunTool("pdftotext", {extracted.string(), "-"});
  EXPECT_NE(text.output.find("Page 2"), std::string::npos);
  EXPECT_NE(text.output.find("Page 4"), std::string::npos);
  EXPECT_EQ(text.output.find("Page 3"), std::string::npos);
  const auto shown = KeloTest::RunTool(
      "qpdf", {"--json", "--json-key=pages", "--json-key=outlines", "--json-key=acroform", extracted.string()});
  EXPECT_NE(shown.output.find("Chapter 4"), std::string::npos);
  EXPECT_NE(shown.output.find("\"name\""), std::string::npos);
  EXPECT_TRUE(KeloTest::QpdfCheck(extracted));
  // The new file is open in the workspace; the document is as it was.
  EXPECT_EQ(program.Frame().GetActiveViewPorts().document->GetCoreDocument()->GetPageCount(), 2);
  EXPECT_EQ(program.document->GetPageCount(), 5);
  EXPECT_FALSE(program.document->IsModified());
  EXPECT_EQ(KeloTest::ReadFile(source), before);
}

}  // namespace
}  // namespace extract_command_oracle_test
