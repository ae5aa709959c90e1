// The questions of new submit and e-mail buttons, offscreen: the addresses and recipients of this
// run offered again, what OK takes and what it refuses (after a message, the dialog staying open
// with the typed texts).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/dialogs/forms/email_dialog.h"
#include "main/dialogs/forms/submit_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/ui/testing/scripted_responder.h"

namespace form_button_dialogs_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

TEST(FormButtonDialogsTest, SubmitAddressesAreWebOrMailAddresses) {
  struct Case {
    const wchar_t* text;
    bool taken;
  };
  const Case cases[] = {
      {L"http://example.org/submit", true},
      {L"HTTPS://example.org", true},
      {L"mailto:forms@example.org", true},
      {L"http://", false},
      {L"", false},
      {L"https:///path", false},
      {L"ftp://example.org/", false},
      {L"file:///etc/passwd", false},
      {L"javascript:alert(1)", false},
      {L"mailto:", false},
      {L"mailto:@example.org", false},
      {L"http://example.org/a b", false},
      {L"example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Dialogs::SubmitDialog::IsSubmitAddress(c.text), c.taken) << c.text;
}

// The address set lasts as long as the process, so the first expectation needs a run in which no
// address has been confirmed yet, and the later dialogs depend on what the earlier ones confirmed.
TEST(FormButtonDialogsTest, TheSubmitDialogOffersThisRunsAddresses) {
  KeloTest::ScriptedResponder responder;
  std::wstring message;
  // The box runs inside the click on OK that caused it, so `message` is filled by the time that
  // click returns.
  const auto refusal = [&](Platform::Ui::Dialog& box) {
    message = dynamic_cast<Message::Dialog&>(box).Text();
    box.Click(Ok);
  };
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.ItemText(Dialogs::SubmitDialog::kAddress), L"http://") << "the first dialog of a run";
    d.Click(Ok);
    EXPECT_EQ(message, L"Please enter or select url for submit button!");
    d.SetItemText(Dialogs::SubmitDialog::kAddress, L"");
    // Cleared so that the second check cannot pass on the text of the first refusal.
    message.clear();
    d.Click(Ok);
    EXPECT_EQ(message, L"Please enter or select url for submit button!");
    d.SetItemText(Dialogs::SubmitDialog::kAddress, L"https://example.org/submit");
    d.Click(Ok);
  });
  // Two refused clicks open two boxes; they are queued behind the dialog because it opens first.
  responder.Dialog(refusal);
  responder.Dialog(refusal);
  {
    Dialogs::SubmitDialog dialog;
    EXPECT_EQ(dialog.DoModal(), Ok);
    EXPECT_EQ(dialog.GetUrl(), L"https://example.org/submit");
  }
  // The next dialog selects the last address; a mail address is taken; Cancel keeps nothing.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.ItemText(Dialogs::SubmitDialog::kAddress), L"https://example.org/submit");
    d.SetItemText(Dialogs::SubmitDialog::kAddress, L"mailto:forms@example.org");
    d.Click(Ok);
  });
  {
    Dialogs::SubmitDialog dialog;
    EXPECT_EQ(dialog.DoModal(), Ok);
    EXPECT_EQ(dialog.GetUrl(), L"mailto:forms@example.org");
  }
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // In the set's order "http:" comes before "https:", as ':' is less than 's', and both come
    // before "mailto:".
    EXPECT_EQ(d.ItemText(Dialogs::SubmitDialog::kAddress), L"mailto:forms@example.org") << "it sorts last";
    d.SetItemText(Dialogs::SubmitDialog::kAddress, L"https://elsewhere.example");
    d.Click(Cancel);
  });
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.SelectItem(Dialogs::SubmitDialog::kAddress, 0);
    EXPECT_EQ(d.ItemText(Dialogs::SubmitDialog::kAddress), L"http://");
    // The entries are 0 to 2, so selecting 3 leaves the field empty; had the cancelled address
    // been stored, it would show here or push another entry into this place.
    d.SelectItem(Dialogs::SubmitDialog::kAddress, 3);
    EXPECT_EQ(d.ItemText(Dialogs::SubmitDialog::kAddress), L"") << "three addresses, the cancelled one not among them";
    d.Click(Cancel);
  });
  {
    Dialogs::SubmitDialog cancelled;
    EXPECT_EQ(cancelled.DoModal(), Cancel);
    // Only an accepted OK sets the address, so the text typed before Cancel is not returned.
    EXPECT_EQ(cancelled.GetUrl(), L"");
    Dialogs::SubmitDialog listed;
    EXPECT_EQ(listed.DoModal(), Cancel);
  }
  // Each queued callback must have been used; one left over would mean that an expected dialog or
  // message never opened.
  EXPECT_EQ(responder.Remaining(), 0u);
}

TEST(FormButtonDialogsTest, AnEmptyToKeepsTheTextsAndRemembersTheOtherRecipients) {
  using E = Dialogs::EmailDialog;
  KeloTest::ScriptedResponder responder;
  std::wstring message;
  // To is left empty while three other fields are filled, so the refusal has texts to keep.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.SetItemText(E::kCc, L"cc@example.org");
    d.SetItemText(E::kSubject, L"Form");
    d.SetItemText(E::kMessage, L"one\ntwo");
    d.Click(Ok);
    EXPECT_EQ(message, L"Please enter or select e-mail!");
    EXPECT_EQ(d.ItemText(E::kCc), L"cc@example.org");
    EXPECT_EQ(d.ItemText(E::kSubject), L"Form");
    EXPECT_EQ(d.ItemText(E::kMessage), L"one\ntwo");
    d.Click(Cancel);
  });
  // Answers the refusal raised by the click above and hands its text back through `message`.
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    message = dynamic_cast<Message::Dialog&>(box).Text();
    box.Click(Ok);
  });
  {
    E dialog;
    EXPECT_EQ(dialog.DoModal(), Cancel);
  }
  // The refused attempt's Cc is offered; a To alone closes with empty other texts.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // Earlier recipients are only listed: the field itself starts empty, unlike the submit
    // dialog's, until a line is selected.
    EXPECT_EQ(d.ItemText(E::kCc), L"");
    d.SelectItem(E::kCc, 0);
    EXPECT_EQ(d.ItemText(E::kCc), L"cc@example.org");
    d.SetItemText(E::kCc, L"");
    // Several recipients, with a quoted display name, count as one text and must come back from
    // GetMailFields unchanged.
    d.SetItemText(E::kTo, L"to@example.org; \"Ann\" <a@example.org>");
    d.Click(Ok);
  });
  {
    E dialog;
    EXPECT_EQ(dialog.DoModal(), Ok);
    const Dialogs::MailFormFields fields = dialog.GetMailFields();
    EXPECT_EQ(fields.to, L"to@example.org; \"Ann\" <a@example.org>");
    // The joined text is empty only if all four fields are.
    EXPECT_EQ(fields.cc + fields.bcc + fields.subject + fields.message, L"");
  }
  // The same To twice is listed once.
  for (int round = 0; round < 2; ++round) {
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.SetItemText(E::kTo, L"to@example.org; \"Ann\" <a@example.org>");
      d.Click(Ok);
    });
    E dialog;
    EXPECT_EQ(dialog.DoModal(), Ok);
  }
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.SelectItem(E::kTo, 1);
    EXPECT_EQ(d.ItemText(E::kTo), L"") << "one entry";
    d.Click(Cancel);
  });
  E last;
  EXPECT_EQ(last.DoModal(), Cancel);
  EXPECT_EQ(responder.Remaining(), 0u);
}

}  // namespace
}  // namespace form_button_dialogs_test
