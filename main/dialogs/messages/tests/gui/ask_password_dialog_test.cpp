// The password prompt through the test responder.

#include <gtest/gtest.h>

#include "main/dialogs/messages/ask_password_dialog.h"
#include "platform/ui/input_event.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace ask_password_dialog_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

TEST(AskPasswordDialogTest, OkKeepsTheTypedPasswordAndTheOthersDoNot) {
  const struct {
    const char* what;
    std::function<void(Platform::Ui::Dialog&)> end;
    int result;
    std::wstring password;
  } cases[] = {
      {"OK", [](Platform::Ui::Dialog& d) { d.Click(Ok); }, Ok, L"secret"},
      {"Enter", [](Platform::Ui::Dialog& d) { KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(0x0D)); }, Ok,
       L"secret"},
      {"Cancel", [](Platform::Ui::Dialog& d) { d.Click(Cancel); }, Cancel, L""},
      {"Escape", [](Platform::Ui::Dialog& d) { KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(0x1B)); }, Cancel,
       L""},
      {"close box", [](Platform::Ui::Dialog& d) { KeloTest::CloseWindow(d); }, Cancel, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dialogs::AskPasswordDialog dialog(L"The document is protected.\nEnter its password:");
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Document Password");
      KeloTest::TypeText(d, "secret");
      EXPECT_EQ(d.ItemText(Dialogs::AskPasswordDialog::EditId), L"secret");
      c.end(d);
    });
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.GetPassword(), c.password);
  }
}

TEST(AskPasswordDialogTest, TakesAtMost32CharactersAndSizesToThePrompt) {
  Dialogs::AskPasswordDialog dialog(L"Password:");
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    KeloTest::TypeText(d, std::string(33, 'x'));
    EXPECT_EQ(d.ItemText(Dialogs::AskPasswordDialog::EditId), std::wstring(32, L'x'));
    const auto& layout = dialog.Layout();
    EXPECT_EQ(d.ClientRect().right, 318);  // a short prompt: 300 plus the margins
    EXPECT_EQ(d.ClientRect().bottom, layout.clientHeight);
    EXPECT_EQ(d.ItemRect(Dialogs::AskPasswordDialog::EditId), layout.edit);
    EXPECT_EQ(d.ItemRect(Cancel).right, 318 - 9);
    EXPECT_EQ(d.ItemRect(Ok).right, d.ItemRect(Cancel).left - 9);
    d.Click(Ok);
  });
  EXPECT_EQ(dialog.DoModal(), Ok);
  EXPECT_EQ(dialog.GetPassword(), std::wstring(32, L'x'));
}

}  // namespace
}  // namespace ask_password_dialog_test
