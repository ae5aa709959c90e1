/*
 * Holds what the password dialogs share: the method list, the password and its confirmation, and
 * the box that requires them. OnInitDialog loads the document's current settings, and
 * UpdateRequired keeps the controls in step with the box. Apply checks the entries, lets the
 * derived class fill a new CryptSettings, gives it to the document's crypt system and then updates
 * the shared passwords. Derived classes supply the password being edited, the other one to compare
 * with, and their own choices through virtual methods.
 */
#include "main/dialogs/security/security_dialog.h"

#include <stdexcept>

#include "common/product_name.h"
#include "core/document/document/document.h"
#include "core/objects/crypt/crypt_system.h"
#include "core/objects/crypt/password_encoding.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

constexpr unsigned kIconError = 1, kIconWarning = 2;

// Settings whose kind cannot be told make GetAlgorithmKind throw; the list then starts at 128-bit
// AES instead of the dialog failing to open.
int MethodIndexOf(const Core::CryptSettings& settings) {
  try {
    return settings.GetAlgorithmKind();
  } catch (const std::logic_error&) {
    return Core::CryptSettings::kAes128;
  }
}

}  // namespace

// Any index other than the first three gets the 256-bit AES text.
std::wstring EncryptionMethodText(int index) {
  switch (index) {
    case Core::CryptSettings::kRC4Bits40: return DialogText(L"IDS_40_BIT_RC4", L"40-bit RC4");
    case Core::CryptSettings::kRC4Bits128: return DialogText(L"IDS_128_BIT_RC4", L"128-bit RC4");
    case Core::CryptSettings::kAes128: return DialogText(L"IDS_128_BIT_AES", L"128-bit AES");
    default: return DialogText(L"IDS_256_BIT_AES", L"256-bit AES");
  }
}

SecurityDialog::SecurityDialog(Core::Document& document, SecurityPasswords& passwords,
                               const Platform::Ui::DialogTemplate& layout, PasswordIds ids,
                               Platform::Ui::Window* parent)
    : SkinDialog(layout, parent), document_(document), passwords_(passwords), ids_(ids) {}

// A document without a crypt system yields default settings, so callers need no separate case for
// it.
Core::CryptSettings SecurityDialog::CurrentSettings() const {
  const auto handler = document_.GetPDFFile().GetCryptSystem();
  return handler ? handler->GetSettings() : Core::CryptSettings();
}

// A derived class must fill its own lists before calling this, since InitChoices is called from
// here.
void SecurityDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  SetItemText(CompatibilityLabelId, DialogText(L"IDS_COMPATIBILITY", L"Compatibility:"));
  SetItemText(ids_.passwordLabel, DialogText(L"IDS_PSWD", L"Password:"));
  SetItemText(ids_.confirmLabel, DialogText(L"IDS_CONFIRM_PSWD", L"Confirm password:"));
  SetItemText(ApplyId, DialogText(L"IDS_APPLY", L"Apply"));
  SetItemText(Platform::Ui::DialogResult::Cancel, DialogText(L"IDS_CANCEL", L"Cancel"));
  SetItemLimit(ids_.password, PasswordLimit);
  SetItemLimit(ids_.confirm, PasswordLimit);
  // Translations run longer than the English texts: these break into lines instead of being cut.
  SetItemWrapped(DescriptionId);
  SetItemWrapped(ids_.require);
  LoadPicture(LockPictureId, lock_);

  std::vector<std::wstring> methods;
  // The algorithm kinds serve as list positions, so they are added in ascending order without
  // gaps; Apply passes the selected position straight to SetRevisionForKind.
  for (int index = Core::CryptSettings::kRC4Bits40; index <= Core::CryptSettings::kAes256; ++index)
    methods.push_back(EncryptionMethodText(index));
  SetItemStrings(MethodListId, methods);
  const Core::CryptSettings current = CurrentSettings();
  SelectItem(MethodListId, MethodIndexOf(current));

  const std::wstring edited(EditedPassword());
  // An existing password goes into both edits, so applying with only another setting changed still
  // passes the match check.
  if (!edited.empty()) {
    SetItemText(ids_.password, edited);
    SetItemText(ids_.confirm, edited);
  }
  SetChecked(ids_.require, !edited.empty());
  InitChoices(current);
  // Comes after InitChoices, because it ends in EnableChoices, which works on the choices just
  // selected.
  UpdateRequired();
  UpdateDialogFont();
}

void SecurityDialog::PaintBackground(Platform::Ui::DialogCanvas& canvas) {
  SkinDialog::PaintBackground(canvas);
  // Drawn after the skin's background, which would otherwise cover it; a picture without width is
  // left out.
  if (lock_.Width() > 0) canvas.DrawPicture(LockPictureX, LockPictureY, lock_);
}

// Unticking the box clears both edits, so ticking it again means typing the password anew. The
// method list is only disabled: its selection remains and Apply still uses it.
void SecurityDialog::UpdateRequired() {
  const bool required = IsChecked(ids_.require);
  for (int id : {MethodListId, ids_.password, ids_.confirm}) EnableItem(id, required);
  if (!required) {
    SetItemText(ids_.password, L"");
    SetItemText(ids_.confirm, L"");
  }
  EnableChoices(required);
}

bool SecurityDialog::OnCommand(int id) {
  if (id == ids_.require) {
    UpdateRequired();
    return true;
  }
  if (id == MethodListId) {
    // The message only informs; the selection stays at 256-bit AES.
    if (SelectedItem(MethodListId) == Core::CryptSettings::kAes256) {
      Message::Show(Common::kProductNameW,
                    DialogText(L"IDS_AES_256_NOTIFY",
                               L"Some PDF readers may not be able to open documents with a 256-bit AES encryption"),
                    Message::Id::Ok, kIconWarning, this);
    }
    return true;
  }
  if (id == ApplyId) {
    Apply();
    return true;
  }
  return SkinDialog::OnCommand(id);
}

// Leaves the dialog open, so the user can correct the entry and apply again.
void SecurityDialog::Fail(const std::wstring& text) {
  Message::Show(Common::kProductNameW, text, Message::Id::Ok, kIconError, this);
}

void SecurityDialog::Apply() {
  const Core::CryptSettings current = CurrentSettings();
  std::wstring typed = ItemText(ids_.password);
  std::wstring confirmed = ItemText(ids_.confirm);
  // Each way out after this point has to run it, so that the local copies of the passwords do not
  // linger.
  const auto wipe = [&] {
    Core::WipeString(typed);
    Core::WipeString(confirmed);
  };
  if (IsChecked(ids_.require)) {
    std::wstring failure;
    // The first failing check decides the message. Because an empty entry is refused here, the
    // comparison with the other password cannot match merely because that one is unset.
    if (typed.empty()) {
      failure = EmptyPasswordMessage();
    } else if (typed != confirmed) {
      failure = DialogText(L"IDS_WRONG_DOCUMENT_OPEN_PSWD", L"The passwords entered do not match");
    } else if (typed == OtherPassword()) {
      failure = DialogText(L"IDS_SECURE_DIFFERENT_PASSWORDS",
                           L"The Document Open and Permission Passwords cannot be the same. Please enter a different "
                           L"Passwords");
    }
    if (!failure.empty()) {
      // Done before the message is shown, as the copies would otherwise stay in memory until the
      // user dismisses it.
      wipe();
      Fail(failure);
      return;
    }
  } else {
    Core::WipeString(typed);
  }
  // Starts from new settings instead of a copy of the current ones: what the new settings keep of
  // the old must be carried over by Fill.
  Core::CryptSettings record;
  record.SetRevisionForKind(SelectedItem(MethodListId));
  Fill(record, current, typed);
  // Only after Fill, which still reads the typed password.
  wipe();

  auto handler = document_.GetPDFFile().GetCryptSystem();
  if (!handler) {
    // A file read without a security handler gets one now; its identifier comes with the save.
    handler = std::make_shared<Core::CryptSystem>(nullptr, nullptr);
    document_.GetPDFFile().SetSecurityHandler(handler);
  }
  try {
    // If this throws, both handlers return before the shared passwords change or the document is
    // marked modified, and the dialog stays open.
    handler->SetSettings(record);
  } catch (const Core::PasswordEncodingError&) {
    // Nothing is saved: the user picks other characters or 256-bit AES, which takes any.
    Fail(record.GetAlgorithmKind() == Core::CryptSettings::kAes256
             ? DialogText(L"IDS_PSWD_NOT_ALLOWED", L"The password has a character that passwords may not contain.")
             : DialogText(L"IDS_PSWD_NEEDS_AES_256",
                          L"The password has a character that the chosen encryption method cannot hold. Choose "
                          L"256-bit AES, or use only Latin letters, digits and punctuation."));
    return;
  } catch (const std::logic_error& error) {
    Message::ShowNarrow(Common::kProductNameW, error.what(), Message::Id::Ok, kIconError, this);
    return;
  }
  // Taken from the record, as the typed copies are already wiped. The passwords object is shared
  // by reference, so a dialog opened later on it starts from these values.
  passwords_.user = Core::MakeSecretText(record.UserPasswordView());
  passwords_.owner = Core::MakeSecretText(record.OwnerPasswordView());
  // The document now counts as changed, and the save command is refreshed to reflect that; this
  // method itself writes no file.
  document_.OnModified();
  Command::ActionRegistry::Refresh(CommandId::kSaveFile);
  EndDialog(Platform::Ui::DialogResult::Ok);
}

}  // namespace Dialogs
