// The security commands in the program: the permissions command protects the open document
// (pdfinfo then refuses printing), and the commands ask for the permissions password of a document
// that has one before their dialog shows.

#include <gtest/gtest.h>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/ask_password_dialog.h"
#include "main/dialogs/security/owner_password_dialog.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_encryption.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace security_commands_oracle_test {
namespace {

using O = Dialogs::OwnerPasswordDialog;
using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

std::string PlainFile() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(SecurityCommandsOracleTest, PermissionsWithoutPrintingSaveAFileThatRefusesPrinting) {
  KELO_REQUIRE_TOOL("pdfinfo");
  KeloTest::OpenedProgram program;
  const auto plain = program.scratch / "plain.pdf";
  KeloTest::WriteFile(plain, PlainFile());
  ASSERT_TRUE(program.Open(plain));
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) {
      EXPECT_TRUE(dynamic_cast<O*>(&d)) << "the security settings";
      d.Click(O::RequireId);
      d.SetItemText(O::PasswordId, L"Qz7-permissions");
      d.SetItemText(O::ConfirmId, L"Qz7-permissions");
      d.SelectItem(O::PrintingListId, Dialogs::PermissionChoices::kPrintNone);
      d.Click(O::ApplyId);
    });
    Command::ActionRegistry::Run(CommandId::kPermission);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_TRUE(program.document->IsModified());
  const auto saved = program.scratch / "saved.pdf";
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends with the save
    ASSERT_TRUE(program.controller->Save(saved, false));
  }
  const auto info = KeloTest::RunTool("pdfinfo", {saved.string()});
  ASSERT_TRUE(info.Succeeded()) << info;
  EXPECT_NE(info.output.find("print:no"), std::string::npos) << info.output;

  // The password is kept nowhere in the program's settings, in either encoding.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(program.home.Folder())) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = KeloTest::ReadFile(entry.path());
    EXPECT_EQ(bytes.find("Qz7-permissions"), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find(std::string("Q\0z\0\x37\0-\0p\0", 10)), std::string::npos) << entry.path();
  }
}

TEST(SecurityCommandsOracleTest, TheSecurityCommandsAskForThePermissionsPasswordFirst) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  const auto plain = program.scratch / "plain.pdf";
  const auto saved = program.scratch / "protected.pdf";
  KeloTest::WriteFile(plain, PlainFile());
  ASSERT_TRUE(KeloTest::QpdfEncrypt(plain, {"", "owner", "128", "--use-aes=y", "--print=none"}, saved));
  ASSERT_TRUE(program.Open(saved));
  // A wrong password is asked again, Cancel shows no dialog; the right one leads to the dialog.
  const auto type = [](const std::wstring& password, int button) {
    return [password, button](Platform::Ui::Dialog& d) {
      d.SetItemText(Dialogs::AskPasswordDialog::EditId, password);
      d.Click(button);
    };
  };
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog(type(L"wrong", Ok));
    responder.Dialog(type(L"", Cancel));
    Command::ActionRegistry::Run(CommandId::kSecurity);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog(type(L"owner", Ok));
    responder.Dialog([](Platform::Ui::Dialog& d) {
      // The file's protection as it was read, with the password just typed.
      auto* dialog = dynamic_cast<O*>(&d);
      ASSERT_TRUE(dialog) << "the security settings";
      EXPECT_TRUE(d.IsChecked(O::RequireId));
      EXPECT_EQ(d.ItemText(O::PasswordId), L"owner");
      EXPECT_EQ(d.SelectedItem(O::MethodListId), Core::CryptSettings::kAes128);
      EXPECT_EQ(dialog->Choices().printing, Dialogs::PermissionChoices::kPrintNone);
      d.Click(Cancel);
    });
    Command::ActionRegistry::Run(CommandId::kPermission);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
}

}  // namespace
}  // namespace security_commands_oracle_test
