// The recognition page-range dialog offscreen: a typed list within the pages closes it with those
// pages, a list that gives no page keeps it open after the message, Cancel does not check, and
// "Current page" is the page it was built with.

#include <gtest/gtest.h>

#include "main/dialogs/messages/message_dialog.h"
#include "main/ocr/dialogs/abby_recognize_range_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace recognize_range_dialog_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using P = Dialogs::PagesRangeDialog;
using Pages = std::vector<unsigned>;

TEST(RecognizeRangeDialogTest, AnEmptyListIsRefusedAndATypedListAccepted) {
  OCR::ABBYRecognizeRangeDialog dialog(20, 4);
  KeloTest::ScriptedResponder responder;
  std::wstring message;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    P& panel = dialog.RangePanel();
    EXPECT_EQ(panel.Selection(), Pages{4});
    panel.Click(P::RangeChoiceId);
    panel.SetItemText(P::RangeTextId, L"");
    d.Click(Ok);
    // Refused: the message was shown and the dialog is still open.
    EXPECT_EQ(message, L"Invalid page range");
    panel.SetItemText(P::RangeTextId, L"1, 5-12");
    d.Click(Ok);
  });
  // The program's message box is a dialog of its own.
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    message = dynamic_cast<Message::Dialog&>(box).Text();
    box.Click(Ok);
  });
  EXPECT_EQ(dialog.DoModal(), Ok);
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(dialog.GetPageRange(), (Pages{0, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(RecognizeRangeDialogTest, CancelClosesWithoutChecking) {
  OCR::ABBYRecognizeRangeDialog dialog(3, 0);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    dialog.RangePanel().Click(P::RangeChoiceId);
    d.Click(Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Cancel);
  EXPECT_EQ(responder.Remaining(), 0u);
}

}  // namespace
}  // namespace recognize_range_dialog_test
