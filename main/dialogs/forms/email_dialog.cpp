/*
 * Collects the texts of an e-mail button and offers recipients entered earlier in the same run.
 * OnInitDialog fills the three combo boxes from the shared RecipientHistory, and OnCommand reads
 * the controls into fields_ on OK, adds to the history and ends the dialog once there is a To
 * text.
 */
#include "main/dialogs/forms/email_dialog.h"

#include <set>
#include <vector>

#include "common/product_name.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

// The recipients of this run, per list.
struct RecipientHistory {
  // A typed text is one entry as a whole, so several addresses in one field come back as one line.
  // The comparison is exact: texts that differ only in case are kept as two entries.
  std::set<std::wstring> to, cc, bcc;
  // The one history is made at first use and lives until the program ends, which is how a later
  // dialog sees what an earlier one added. The sets have no lock.
  static RecipientHistory& Instance() {
    static RecipientHistory history;
    return history;
  }
};

Platform::Ui::DialogTemplate EmailTemplate() {
  using Platform::Ui::ControlKind;
  using E = EmailDialog;
  Platform::Ui::DialogTemplate layout;
  layout.width = 316;
  layout.height = 183;
  layout.controls = {
      {E::kToLabel, ControlKind::Static, L"To:", 12, 12, 48, 8},
      {E::kCcLabel, ControlKind::Static, L"Cc:", 12, 36, 48, 8},
      {E::kBccLabel, ControlKind::Static, L"Bcc:", 12, 60, 48, 8},
      {E::kSubjectLabel, ControlKind::Static, L"Subject:", 12, 84, 42, 8},
      {E::kTo, ControlKind::ComboBox, L"", 60, 12, 248, 14},
      {E::kCc, ControlKind::ComboBox, L"", 60, 36, 247, 14},
      {E::kBcc, ControlKind::ComboBox, L"", 60, 60, 247, 14},
      {E::kSubject, ControlKind::Edit, L"", 60, 84, 247, 14},
      {E::kMessage, ControlKind::MessageEdit, L"", 7, 108, 302, 48},
      {Platform::Ui::DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 192, 162, 54, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 252, 162, 57, 14},
  };
  return layout;
}

}  // namespace

EmailDialog::EmailDialog(Platform::Ui::Window* parent) : SkinDialog(EmailTemplate(), parent) {}

void EmailDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetCaption(DialogShortText(L"IDD_EMAIL_DIALOG", L"E-mail"));
  SetItemText(kToLabel, DialogText(L"IDC_EMAIL_DIALOG_TO", L"To:"));
  SetItemText(kCcLabel, DialogText(L"IDC_EMAIL_DIALOG_CC", L"Cc:"));
  SetItemText(kBccLabel, DialogText(L"IDC_EMAIL_DIALOG_BCC", L"Bcc:"));
  SetItemText(kSubjectLabel, DialogText(L"IDC_EMAIL_DIALOG_SUBJECT", L"Subject:"));
  SetItemText(Platform::Ui::DialogResult::Ok, DialogText(L"IDS_OK", L"OK"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  const RecipientHistory& history = RecipientHistory::Instance();
  // The pairs carry pointers so that the sets are not copied into them.
  for (const auto& [id, entries] : {std::pair{kTo, &history.to}, {kCc, &history.cc}, {kBcc, &history.bcc}}) {
    // A set is walked in sorted order, and the list shows its entries in that order.
    SetItemStrings(id, std::vector<std::wstring>(entries->begin(), entries->end()));
    // Nothing chosen: the field starts empty.
    SetItemText(id, L"");
  }
  UpdateDialogFont();
}

bool EmailDialog::OnCommand(int id) {
  if (id != Platform::Ui::DialogResult::Ok) return SkinDialog::OnCommand(id);
  // The texts go in by position, so this order has to match the members of MailFormFields. Each OK
  // overwrites fields_, even a refused one, so the texts count only when the dialog ended with OK.
  fields_ = {ItemText(kTo), ItemText(kCc), ItemText(kBcc), ItemText(kSubject), ItemText(kMessage)};
  RecipientHistory& history = RecipientHistory::Instance();
  // Remembered before the To check: they are offered again even when this attempt is refused.
  if (!fields_.cc.empty()) history.cc.insert(fields_.cc);
  if (!fields_.bcc.empty()) history.bcc.insert(fields_.bcc);
  if (fields_.to.empty()) {
    Message::Show(Common::kProductNameW, DialogText(L"IDC_EMAIL_DIALOG_ENTER_EMAIL", L"Please enter or select e-mail!"),
                  Message::Id::Ok, Message::Icon::None);
    // True means that the command was handled. EndDialog was not called, so the dialog stays open
    // with its texts.
    return true;
  }
  // Reached only with a To text, so the history never holds an empty entry.
  history.to.insert(fields_.to);
  EndDialog(id);
  return true;
}

}  // namespace Dialogs
