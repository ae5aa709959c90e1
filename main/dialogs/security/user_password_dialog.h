#pragma once
// "Change Password": sets or removes the password that opens the document, and its encryption
// method. The permissions password and flags stay as they are. GUI thread only.

#include "main/dialogs/security/security_dialog.h"

namespace Dialogs {

class UserPasswordDialog : public SecurityDialog {
 public:
  static constexpr int TemplateId = 3402;
  static constexpr int GroupId = 3442, RequireId = 3409, PasswordId = 3403, ConfirmId = 3404, PasswordLabelId = 3443,
                       ConfirmLabelId = 3444;

  UserPasswordDialog(Core::Document& document, SecurityPasswords& passwords, Platform::Ui::Window* parent = nullptr);

 protected:
  void OnInitDialog() override;
  std::wstring_view EditedPassword() const override { return Passwords().User(); }
  std::wstring_view OtherPassword() const override { return Passwords().Owner(); }
  std::wstring EmptyPasswordMessage() const override;
  void Fill(Core::CryptSettings& record, const Core::CryptSettings& current, std::wstring_view typed) const override;
};

}  // namespace Dialogs
