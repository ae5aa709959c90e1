// The compare command in the program: two reportlab documents that differ in one word, the first
// open, the second typed into the dialog; the result opens as a document whose file qpdf reads
// with one highlight of the replaced word and pdftotext with both texts.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/compare/compare_documents_dialog.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/qpdf_json.h"
#include "testing/tool_runner.h"

namespace compare_command_oracle_test {
namespace {

using D = Dialogs::CompareDocumentsDialog;

// One line of Helvetica on a page, written with reportlab.
bool WritePage(const std::filesystem::path& path, const std::string& line) {
  const std::string script =
      "import sys\nfrom reportlab.pdfgen import canvas\n"
      "c = canvas.Canvas(sys.argv[1], pagesize=(400, 300), invariant=1)\n"
      "c.setFont('Helvetica', 12)\nc.drawString(40, 200, sys.argv[2])\nc.showPage()\nc.save()\n";
  const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", {"-c", script, path.string(), line});
  EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the pair)";
  return made.exitStatus == 0;
}

TEST(CompareCommandOracleTest, APairWithOneChangedWordGivesOneHighlight) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  // Declared first, it outlives the program: closing asks whether to save the result.
  std::optional<KeloTest::ScriptedResponder> closing;
  KeloTest::OpenedProgram program;
  const auto older = program.scratch / "older.pdf";
  const auto newer = program.scratch / "newer.pdf";
  ASSERT_TRUE(WritePage(older, "The quick brown fox jumps over the lazy dog"));
  ASSERT_TRUE(WritePage(newer, "The quick red fox jumps over the lazy dog"));
  ASSERT_TRUE(program.Open(older));

  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.ItemText(D::kFromList), Platform::FromPath(older));
      EXPECT_EQ(d.ItemText(D::kToList), L"");
      // A path typed that is not listed is loaded for the dialog.
      d.SetItemText(D::kToList, Platform::FromPath(newer));
      EXPECT_EQ(d.ItemText(D::kToLast), L"1");
      d.Click(Platform::Ui::DialogResult::Ok);
    });
    // The progress dialog closes itself once the comparison is done.
    responder.Dialog([](Platform::Ui::Dialog&) {});
    Command::ActionRegistry::Run(CommandId::kCompareDocuments);
    EXPECT_EQ(responder.Remaining(), 0u);
  }

  // The result is the active document now.
  auto* shown = dynamic_cast<Documents::DocumentViewBinding*>(program.Frame().GetActiveViewPorts().tools);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->GetCoreDocument(), program.document) << "the result opened";
  const std::filesystem::path result = shown->GetCoreDocument()->GetFilePath();
  ASSERT_TRUE(std::filesystem::exists(result));

  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(result);
  ASSERT_FALSE(objects.is_null());
  std::vector<std::string> titles;
  for (const auto& [key, value] : objects.items()) {
    const KeloTest::Json& entry = value.contains("value") ? value.at("value") : value;
    if (entry.is_object() && entry.value("/Subtype", std::string()) == "/Highlight")
      titles.push_back(entry.value("/T", std::string()));
  }
  EXPECT_EQ(titles, std::vector<std::string>{"u:Compare : replace"});
  const auto text = KeloTest::RunTool("pdftotext", {result.string(), "-"});
  ASSERT_TRUE(text.Succeeded()) << text;
  EXPECT_NE(text.output.find("brown"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("red fox"), std::string::npos) << text.output;
  // The open document and its file are not changed.
  EXPECT_FALSE(program.document->IsModified());
  // The result is a new document of the user's, not saved yet: closing asks, No lets it go.
  closing.emplace();
  closing->Dialog([](Platform::Ui::Dialog& question) { question.Click(Message::Id::No); });
}

}  // namespace
}  // namespace compare_command_oracle_test
