// The page-number removal dialog: which page lists OK takes and which it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/setup/remove_page_numbers_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace remove_page_numbers_dialog_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using P = Dialogs::PagesRangeDialog;

// Each row types one list, presses OK once and compares the message and the pages. Single pages
// and a span are accepted; an empty list and a repeated page are refused with the same text.
TEST(RemovePageNumbersDialogTest, OkTakesAnyListWithoutRepeats) {
  struct Row {
    std::wstring range;
    std::wstring message;
    std::vector<unsigned> pages;
  };
  // The lists are typed from 1 and handed back from 0: "1,3,5" becomes 0, 2, 4.
  const Row rows[] = {{L"1,3,5", L"", {0, 2, 4}},
                      {L"2-4", L"", {1, 2, 3}},
                      {L"", L"Invalid page range", {}},
                      {L"3,3", L"Invalid page range", {}}};
  for (const Row& row : rows) {
    Dialogs::RemovePageNumbersDialog dialog(5, 0);
    std::wstring message;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.ItemText(Ok), L"OK");
      dialog.RangePanel().Click(P::RangeChoiceId);
      dialog.RangePanel().SetItemText(P::RangeTextId, row.range);
      d.Click(Ok);
      // The message was set during the click on OK, by the second responder. A refused list keeps
      // the dialog open, so Cancel must end it.
      if (!message.empty()) d.Click(Cancel);
    });
    responder.Dialog([&](Platform::Ui::Dialog& box) {
      message = dynamic_cast<Message::Dialog&>(box).Text();
      box.Click(Ok);
    });
    const bool accepted = dialog.DoModal() == Ok;
    EXPECT_EQ(message, row.message) << testing::PrintToString(row.range);
    EXPECT_EQ(accepted, row.message.empty());
    // After a refusal only the message and the result are checked; the page list is compared for
    // accepted rows alone.
    if (accepted) {
      EXPECT_EQ(dialog.GetPageRange(), row.pages);
    }
  }
}

}  // namespace
}  // namespace remove_page_numbers_dialog_test
