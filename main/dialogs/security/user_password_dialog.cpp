#include "main/dialogs/security/user_password_dialog.h"

#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

Platform::Ui::DialogTemplate UserPasswordTemplate() {
  using Platform::Ui::ControlKind;
  using D = UserPasswordDialog;
  Platform::Ui::DialogTemplate layout;
  layout.width = 313;
  layout.height = 160;
  // The labels and the list and edits beside them leave room for the longest translation.
  layout.controls = {
      {D::DescriptionId, ControlKind::Static, L"", 60, 8, 245, 22},
      {D::GroupId, ControlKind::GroupBox, L"", 7, 34, 299, 96},
      {D::RequireId, ControlKind::CheckBox, L"", 15, 45, 283, 12},
      {D::CompatibilityLabelId, ControlKind::Static, L"", 15, 62, 87, 10},
      {D::MethodListId, ControlKind::DropDownList, L"", 105, 61, 120, 12},
      {D::PasswordLabelId, ControlKind::Static, L"", 15, 82, 87, 10},
      {D::PasswordId, ControlKind::PasswordEdit, L"", 105, 81, 187, 12},
      {D::ConfirmLabelId, ControlKind::Static, L"", 15, 102, 87, 10},
      {D::ConfirmId, ControlKind::PasswordEdit, L"", 105, 101, 187, 12},
      {D::ApplyId, ControlKind::DefaultPushButton, L"", 197, 138, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"", 256, 138, 50, 14},
  };
  return layout;
}

}  // namespace

UserPasswordDialog::UserPasswordDialog(Core::Document& document, SecurityPasswords& passwords,
                                       Platform::Ui::Window* parent)
    : SecurityDialog(document, passwords, UserPasswordTemplate(),
                     {GroupId, RequireId, PasswordId, ConfirmId, PasswordLabelId, ConfirmLabelId}, parent) {}

void UserPasswordDialog::OnInitDialog() {
  SetCaption(DialogText(L"IDD_PASSWORD_SECURITY", L"Change Password"));
  SetItemText(DescriptionId,
              DialogText(L"IDS_OPEN_PASSWORD_DESCRIPTION", L"Please specify a password upon document viewing."));
  SetItemText(GroupId, DialogText(L"IDS_OPEN_PSWD", L"Open Password"));
  SetItemText(RequireId, DialogText(L"IDS_REQUIRE_A_PSWD", L"Require a password to open the document"));
  SecurityDialog::OnInitDialog();
}

std::wstring UserPasswordDialog::EmptyPasswordMessage() const {
  return DialogText(L"IDS_ENTER_DOCUMENT_OPEN_PSWD", L"Enter Document Open Password, please.");
}

void UserPasswordDialog::Fill(Core::CryptSettings& record, const Core::CryptSettings& current,
                              std::wstring_view typed) const {
  record.SetUserPassword(typed);
  record.SetOwnerPassword(Passwords().Owner());
  record.SetPermissions(current.GetPermissions());
}

}  // namespace Dialogs
