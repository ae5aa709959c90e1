#pragma once
// What the two security dialogs share: the encryption method list, a box that asks for one of the
// document's passwords with its edit and confirmation, and Apply, which checks the typed password,
// builds new security settings and hands them to the document's security handler. Nothing is
// written: the next save encrypts with them (or, without any password, writes the file plain).
// GUI thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/objects/crypt/crypt_settings.h"
#include "main/dialogs/security/security_passwords.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class Document;
}

namespace Dialogs {

class SecurityDialog : public SkinDialog {
 public:
  static constexpr int ApplyId = 3400, DescriptionId = 3451, CompatibilityLabelId = 3441, MethodListId = 3413;
  // The most characters a password takes.
  static constexpr int PasswordLimit = 32;
  // The lock picture drawn at the dialog's top left, at its own size.
  static constexpr int LockPictureId = 3401, LockPictureX = 12, LockPictureY = 7;

 protected:
  // The controls of the password this dialog edits.
  struct PasswordIds {
    int group, require, password, confirm, passwordLabel, confirmLabel;
  };

  SecurityDialog(Core::Document& document, SecurityPasswords& passwords, const Platform::Ui::DialogTemplate& layout,
                 PasswordIds ids, Platform::Ui::Window* parent);

  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void PaintBackground(Platform::Ui::DialogCanvas& canvas) override;

  // The password the dialog edits, and the other one, which stays as it is.
  virtual std::wstring_view EditedPassword() const = 0;
  virtual std::wstring_view OtherPassword() const = 0;
  // The message for a ticked box without a password.
  virtual std::wstring EmptyPasswordMessage() const = 0;
  // The derived dialog's own controls: filled from the current settings, enabled with the box.
  virtual void InitChoices(const Core::CryptSettings& current) { (void)current; }
  virtual void EnableChoices(bool enabled) { (void)enabled; }
  // The new record's passwords and flags from the typed password (empty with the box clear).
  virtual void Fill(Core::CryptSettings& record, const Core::CryptSettings& current, std::wstring_view typed) const = 0;

  const PasswordIds& Ids() const { return ids_; }
  SecurityPasswords& Passwords() const { return passwords_; }

 private:
  // The handler's settings now; a default record when the document has no security handler.
  Core::CryptSettings CurrentSettings() const;
  void UpdateRequired();
  void Apply();
  void Fail(const std::wstring& text);

  Core::Document& document_;
  SecurityPasswords& passwords_;
  PasswordIds ids_;
  Platform::Ui::PaintSurface lock_;
};

// The method list's entries: index i is CryptSettings' kind i.
std::wstring EncryptionMethodText(int index);

}  // namespace Dialogs
