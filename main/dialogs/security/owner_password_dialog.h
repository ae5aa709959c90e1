#pragma once
// "Security Settings": sets or removes the permissions password, the permissions a reader without
// it gets, and the encryption method. The open password stays as it is. Restrictions without a
// permissions password would bind nobody (the empty password gives every right), so they are only
// taken with one. GUI thread only.

#include "main/dialogs/security/permission_choices.h"
#include "main/dialogs/security/security_dialog.h"

namespace Dialogs {

class OwnerPasswordDialog : public SecurityDialog {
 public:
  static constexpr int TemplateId = 3550;
  static constexpr int GroupId = 3445, RequireId = 3410, PasswordId = 3405, ConfirmId = 3406, PasswordLabelId = 3446,
                       ConfirmLabelId = 3447, PrintingLabelId = 3448, PrintingListId = 3407, ChangesLabelId = 3449,
                       ChangesListId = 3408, CopyingId = 3411, ScreenReadersId = 3412;

  OwnerPasswordDialog(Core::Document& document, SecurityPasswords& passwords, Platform::Ui::Window* parent = nullptr);

  // The permissions the controls show now.
  PermissionChoices Choices() const;

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  std::wstring_view EditedPassword() const override { return Passwords().Owner(); }
  std::wstring_view OtherPassword() const override { return Passwords().User(); }
  std::wstring EmptyPasswordMessage() const override;
  void InitChoices(const Core::CryptSettings& current) override;
  void EnableChoices(bool enabled) override;
  void Fill(Core::CryptSettings& record, const Core::CryptSettings& current, std::wstring_view typed) const override;

 private:
  // Copying for everyone includes the screen readers: their box follows the copying box.
  void UpdateScreenReaders();
};

}  // namespace Dialogs
