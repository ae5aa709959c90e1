#pragma once
// The recipients, subject and message of a new e-mail button. The To, Cc and Bcc lists offer the
// texts entered in this run (sorted, each once, never saved). OK without a To text is refused
// after a message and keeps every typed text; a Cc or Bcc typed in that attempt is remembered all
// the same. Texts are taken as typed. GUI thread only.

#include "main/dialogs/forms/mail_form_fields.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class EmailDialog : public SkinDialog {
 public:
  static constexpr int kTemplateId = 11300;
  static constexpr int kToLabel = 11301, kCcLabel = 11302, kBccLabel = 11303, kSubjectLabel = 11304;
  static constexpr int kTo = 11305, kCc = 11306, kBcc = 11307, kSubject = 11308, kMessage = 11309;

  explicit EmailDialog(Platform::Ui::Window* parent = nullptr);

  // The texts read when OK was taken.
  MailFormFields GetMailFields() const { return fields_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  MailFormFields fields_;
};

}  // namespace Dialogs
