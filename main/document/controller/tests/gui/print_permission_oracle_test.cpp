// Print on a file whose security refuses printing: the program tells the user so in the
// permission notice instead of opening the print dialog, and once the notice is silenced it says
// nothing more.

#include <gtest/gtest.h>

#include "main/command/permissions/permission_dialog.h"
#include "main/dialogs/security/permission_notice_dialog.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/qpdf_encryption.h"
#include "testing/samples.h"

namespace print_permission_oracle_test {
namespace {

using Notice = Command::PermissionDialog;

TEST(PrintPermissionOracleTest, PrintShowsTheRefusalInsteadOfThePrintDialog) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  const auto refused = program.scratch / "Документы Café.pdf";
  ASSERT_TRUE(KeloTest::QpdfEncrypt(sample, {"", "owner", "128", "--print=none"}, refused));
  ASSERT_TRUE(program.Open(refused));
  auto pressPrint = [&] {
    KeloTest::PressKeyWith(program.Frame().Window(), KeloTest::ToolkitKeyOfLetter('P'),
                           Platform::Ui::Modifier::Control);
  };
  {
    KeloTest::ScriptedResponder responder;
    bool notice = false;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      notice = dynamic_cast<Dialogs::PermissionNoticeDialog*>(&d) != nullptr;
      EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Secure Permissions");
      EXPECT_EQ(d.ItemText(Notice::kMessageControl), L"Printing is not allowed");
      EXPECT_FALSE(d.IsChecked(Notice::kDoNotShowControl));
      d.Click(Notice::kDoNotShowControl);
      d.Click(Notice::kOkControl);
    });
    pressPrint();
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(responder.Seen().size(), 1u);
    EXPECT_TRUE(notice);
  }
  {
    // Silenced: neither the notice nor the print dialog.
    KeloTest::ScriptedResponder responder;
    pressPrint();
    EXPECT_TRUE(responder.Seen().empty());
  }
  EXPECT_EQ(program.messages.shown, 0);
}

}  // namespace
}  // namespace print_permission_oracle_test
