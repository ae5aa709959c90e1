// Print setup: it starts on the default printer, shows each printer's description and hands back
// the one chosen; without printers there is nothing to choose.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/print/print_setup_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace print_setup_dialog_test {
namespace {

using D = Printing::PrintSetupDialog;
using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

// A choice in the list, as the user's selection gives it.
class Dialog : public D {
 public:
  using D::D;
  using D::OnCommand;
};

std::vector<Platform::PrintServer::Destination> Printers() {
  Platform::PrintServer::Destination first, second;
  first.name = "Café";
  first.info = "Документы";
  second.name = "Office/Duplex";
  second.info = "Second floor";
  second.isDefault = true;
  return {first, second};
}

TEST(PrintSetupDialogTest, TheChosenPrinterIsHandedBack) {
  struct Row {
    const char* name;
    int choose;  // -1: leave the default
    int end;
    std::string chosen;
  };
  for (const Row& row :
       {Row{"default", -1, Ok, "Office/Duplex"}, Row{"other", 0, Ok, "Café"}, Row{"cancelled", 0, Cancel, ""}}) {
    SCOPED_TRACE(row.name);
    Dialog dialog(Printers());
    std::wstring status;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.SelectedItem(D::PrinterId), 1);
      EXPECT_EQ(d.ItemText(D::StatusId), L"Second floor");
      if (row.choose >= 0) {
        d.SelectItem(D::PrinterId, row.choose);
        dialog.OnCommand(D::PrinterId);
        status = d.ItemText(D::StatusId);
      }
      d.Click(row.end);
    });
    EXPECT_EQ(dialog.DoModal(), row.end);
    EXPECT_EQ(dialog.Chosen(), row.chosen);
    if (row.choose == 0) {
      EXPECT_EQ(status, L"Документы");
    }
  }
}

TEST(PrintSetupDialogTest, WithoutPrintersOkCannotBePressed) {
  D dialog({});
  bool usable = true;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    usable = d.IsItemEnabled(Ok);
    d.Click(Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Cancel);
  EXPECT_FALSE(usable);
}

}  // namespace
}  // namespace print_setup_dialog_test
