// The security dialogs over the controller's document.

#include "main/dialogs/files/select_destination_dialog.h"
#include "main/dialogs/security/owner_password_dialog.h"
#include "main/dialogs/security/user_password_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/files/pdf_document.h"

namespace Documents {

bool DocumentController::ChangeOpenPassword() {
  if (!IsLoaded() || busy_ || !document_->RequestOwnerPassword()) return false;
  // Over the destination picker while it shows, so that the dialog is not hidden behind it.
  Platform::Ui::Window* parent =
      Dialogs::SelectDestinationDialog::IsShown() ? &Dialogs::SelectDestinationDialog::Instance() : nullptr;
  Dialogs::UserPasswordDialog dialog(*document_, document_->KnownPasswords(), parent);
  return dialog.DoModal() == Platform::Ui::DialogResult::Ok;
}

bool DocumentController::ChangeSecuritySettings() {
  if (!IsLoaded() || busy_ || !document_->RequestOwnerPassword()) return false;
  Dialogs::OwnerPasswordDialog dialog(*document_, document_->KnownPasswords());
  return dialog.DoModal() == Platform::Ui::DialogResult::Ok;
}

}  // namespace Documents
