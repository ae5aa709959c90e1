// New documents made from a document opened with its password, in the program: extracting pages
// and a snapshot's PDF answer load a copy of it, which asks for the password once (from the job,
// on the GUI thread); the new document they open keeps the protection and opens with that answer,
// without a second question. qpdf reads the extracted file as still needing a password.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/view_document_port.h"
#include "main/dialogs/messages/ask_password_dialog.h"
#include "main/dialogs/pages/operations/range_dialog_owner.h"
#include "main/document/files/pdf_document.h"
#include "main/document/pages/tests/five_pages.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/view/window/document_view.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace protected_copies_oracle_test {
namespace {

namespace fs = std::filesystem;
using P = Dialogs::PagesRangeDialog;

constexpr int kAsPdf = 6;  // the snapshot question's PDF button

void TypePassword(Platform::Ui::Dialog& d) {
  d.SetItemText(Dialogs::AskPasswordDialog::EditId, L"user");
  d.Click(Platform::Ui::DialogResult::Ok);
}

long PasswordQuestions(const KeloTest::ScriptedResponder& responder) {
  const auto& seen = responder.Seen();
  return std::count_if(seen.begin(), seen.end(),
                       [](const std::string& line) { return line.find("Document Password") != std::string::npos; });
}

// The five-page document with an open password ("user") and a permissions password, opened.
fs::path OpenProtected(KeloTest::OpenedProgram& program) {
  const fs::path plain = program.scratch / "plain.pdf";
  KeloTest::WriteFile(plain, KeloTest::FivePages());
  const fs::path source = program.scratch / "Café" / "Документ.pdf";
  fs::create_directories(source.parent_path());
  const auto made = KeloTest::RunTool(
      "qpdf", {"--encrypt", "user", "owner", "128", "--use-aes=y", "--", plain.string(), source.string()});
  EXPECT_TRUE(made.Succeeded()) << made.errors;
  EXPECT_TRUE(program.Open(source, [](KeloTest::ScriptedResponder& r) { r.Dialog(TypePassword); }));
  return source;
}

Core::Document* ActiveDocument(KeloTest::OpenedProgram& program) {
  auto* shown = program.Frame().GetActiveViewPorts().document;
  return shown ? shown->GetCoreDocument() : nullptr;
}

TEST(ProtectedCopiesOracleTest, ExtractedPagesOpenWithThePasswordGivenForTheCopy) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  const fs::path source = OpenProtected(program);
  ASSERT_NE(program.document, nullptr);
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) {
      P& panel = dynamic_cast<Dialogs::RangeDialogOwner&>(d).RangePanel();
      panel.Click(P::RangeChoiceId);
      panel.SetItemText(P::RangeTextId, L"2,4");
      d.Click(Platform::Ui::DialogResult::Ok);
    });
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends with the job
    responder.Dialog(TypePassword);  // the copy's question
    Command::ActionRegistry::Run(CommandId::kExtractPages);
    KeloTest::ProcessEvents();
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(PasswordQuestions(responder), 1) << "asked again for the new document";
  }
  const fs::path extracted = source.parent_path() / "Extracted Document 1.pdf";
  ASSERT_TRUE(fs::exists(extracted));
  Core::Document* opened = ActiveDocument(program);
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened, program.document);
  EXPECT_EQ(opened->GetPageCount(), 2);
  // qpdf's exit status 0: the file needs a password.
  EXPECT_EQ(KeloTest::RunTool("qpdf", {"--requires-password", extracted.string()}).status, 0);
}

TEST(ProtectedCopiesOracleTest, ASnapshotsDocumentOpensWithThePasswordGivenForTheCopy) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  OpenProtected(program);
  ASSERT_NE(program.binding, nullptr);
  Command::ActionRegistry::Run(CommandId::kSnapshot);
  View::DocumentView& view = program.binding->GetView();
  const auto send = [&](Platform::Ui::InputKind kind, int x, int y) {
    Platform::Ui::InputEvent event;
    event.kind = kind;
    event.position = {x, y};
    if (kind != Platform::Ui::InputKind::MouseMove) event.button = Platform::Ui::MouseButton::Left;
    view.OnInput(event);
  };
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(kAsPdf); });
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends with the job
    responder.Dialog(TypePassword);  // the copy's question
    // A band inside the first page, at the view's top left.
    using Platform::Ui::InputKind;
    send(InputKind::MouseMove, 150, 120);
    send(InputKind::ButtonDown, 150, 120);
    send(InputKind::MouseMove, 200, 170);
    send(InputKind::MouseMove, 260, 220);
    send(InputKind::ButtonUp, 260, 220);
    KeloTest::ProcessEvents();
    EXPECT_EQ(responder.Remaining(), 0u) << testing::PrintToString(responder.Seen());
    EXPECT_EQ(PasswordQuestions(responder), 1) << "asked again for the new document";
  }
  Core::Document* opened = ActiveDocument(program);
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened, program.document);
  EXPECT_EQ(opened->GetPageCount(), 1);
  EXPECT_TRUE(opened->IsEncrypted());
  // The new document closes with the program without asking to be saved.
  if (auto* made = dynamic_cast<Documents::PDFDocument*>(opened)) {
    made->SetModifiedFlag(false);
    made->SetUnsavedNew(false);
  }
}

}  // namespace
}  // namespace protected_copies_oracle_test
