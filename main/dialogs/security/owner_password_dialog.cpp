/*
 * Lays out and drives the dialog that sets the permissions password, on top of SecurityDialog,
 * which holds the password checks and the apply step. OnInitDialog fills the texts and lists, then
 * the base class calls back into InitChoices and EnableChoices to show the document's present
 * permissions. On Apply the base class hands a new CryptSettings to Fill, which turns the controls
 * into P flags through PermissionChoices. List positions equal the PermissionChoices enum values,
 * so the order of the list strings matters as much as their wording.
 */
#include "main/dialogs/security/owner_password_dialog.h"

#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

// The texts are empty because OnInitDialog, here and in the base class, sets the translated ones.
// Apply has an id of its own, which SecurityDialog::OnCommand answers by running the checks before
// anything closes.
Platform::Ui::DialogTemplate OwnerPasswordTemplate() {
  using Platform::Ui::ControlKind;
  using D = OwnerPasswordDialog;
  Platform::Ui::DialogTemplate layout;
  layout.width = 298;
  layout.height = 242;
  // The labels and the lists and edits beside them leave room for the longest translation.
  layout.controls = {
      {D::DescriptionId, ControlKind::Static, L"", 60, 8, 230, 30},
      {D::CompatibilityLabelId, ControlKind::Static, L"", 10, 42, 75, 10},
      {D::MethodListId, ControlKind::DropDownList, L"", 87, 40, 120, 12},
      {D::GroupId, ControlKind::GroupBox, L"", 7, 58, 284, 158},
      {D::RequireId, ControlKind::CheckBox, L"", 15, 70, 268, 20},
      {D::PasswordLabelId, ControlKind::Static, L"", 15, 95, 87, 10},
      {D::PasswordId, ControlKind::PasswordEdit, L"", 105, 94, 177, 12},
      {D::ConfirmLabelId, ControlKind::Static, L"", 15, 113, 87, 10},
      {D::ConfirmId, ControlKind::PasswordEdit, L"", 105, 112, 177, 12},
      {D::PrintingLabelId, ControlKind::Static, L"", 15, 133, 87, 10},
      {D::PrintingListId, ControlKind::DropDownList, L"", 105, 132, 177, 12},
      {D::ChangesLabelId, ControlKind::Static, L"", 15, 151, 87, 10},
      {D::ChangesListId, ControlKind::DropDownList, L"", 105, 150, 177, 12},
      {D::CopyingId, ControlKind::CheckBox, L"", 15, 168, 268, 12},
      {D::ScreenReadersId, ControlKind::CheckBox, L"", 15, 183, 268, 20},
      {D::ApplyId, ControlKind::DefaultPushButton, L"", 182, 222, 50, 14},
      {Platform::Ui::DialogResult::Cancel, ControlKind::PushButton, L"", 241, 222, 50, 14},
  };
  return layout;
}

}  // namespace

// The braces fill PasswordIds by position, so these ids must keep its order; the base class
// reaches the password controls through them.
OwnerPasswordDialog::OwnerPasswordDialog(Core::Document& document, SecurityPasswords& passwords,
                                         Platform::Ui::Window* parent)
    : SecurityDialog(document, passwords, OwnerPasswordTemplate(),
                     {GroupId, RequireId, PasswordId, ConfirmId, PasswordLabelId, ConfirmLabelId}, parent) {}

void OwnerPasswordDialog::OnInitDialog() {
  SetCaption(DialogText(L"IDD_PERMISSIONS_DIALOG", L"Security Settings"));
  SetItemText(DescriptionId, DialogText(L"IDS_SECURE_DESCRIPTION",
                                        L"Create a new security setting or use an existing setting. Restrict the "
                                        L"permissions and specify any password to protect the permissions."));
  SetItemText(GroupId, DialogText(L"IDS_PERMISSIONS", L"Permissions"));
  SetItemText(RequireId, DialogText(L"IDS_REQUIRE_A_PSWD_TO_CHANGE_SECURITY",
                                    L"Require a password to change security settings and access specific functions"));
  SetItemText(PrintingLabelId, DialogText(L"IDS_PRINTING_ALLOWED", L"Printing allowed:"));
  SetItemText(ChangesLabelId, DialogText(L"IDS_CHANGES_ALLOWED", L"Changes allowed:"));
  SetItemText(CopyingId,
              DialogText(L"IDS_ENABLE_COPYING_OF_TEXT", L"Enable copying of text, images and other content"));
  SetItemText(ScreenReadersId, DialogText(L"IDS_ENABLE_TEXT_ACCESS",
                                          L"Enable text access for screen reader devices for the visually impaired"));
  // Positions follow PermissionChoices::Printing (0 none, 1 low, 2 high). InitChoices selects by
  // these numbers and Choices reads them back, so reordering the strings would change the
  // permissions written.
  SetItemStrings(PrintingListId,
                 {DialogText(L"IDS_NONE", L"None"), DialogText(L"IDS_LOW_RESOLUTION", L"Low Resolution"),
                  DialogText(L"IDS_HIGH_RESOLUTION", L"High Resolution")});
  // Positions follow PermissionChoices::Changes, 0 to 4; a new entry needs the enum, ToFlags and
  // FromFlags extended with it.
  SetItemStrings(
      ChangesListId,
      {DialogText(L"IDS_NONE_ALLOWED", L"None"),
       DialogText(L"IDS_CREATING_INSERTING", L"Creating, inserting, deleting and rotating pages"),
       DialogText(L"IDS_FILLINING_FORM", L"Filling-in form fields and signing"),
       DialogText(L"IDS_COMMENTING", L"Commenting, filling-in form fields, and signing existing signature fields"),
       DialogText(L"IDS_ANY_EXTRACT_PAGES", L"Any except extract pages")});
  // Must come after both lists are filled: the base class calls InitChoices, which selects entries
  // in them.
  SecurityDialog::OnInitDialog();
  SetItemWrapped(CopyingId);
  SetItemWrapped(ScreenReadersId);
}

std::wstring OwnerPasswordDialog::EmptyPasswordMessage() const {
  return DialogText(L"IDS_ENTER_DOCUMENT_PERMISSIONS_PSWD", L"Enter Document Permissions Password, please.");
}

void OwnerPasswordDialog::InitChoices(const Core::CryptSettings& current) {
  const PermissionChoices choices = PermissionChoices::FromFlags(static_cast<std::uint32_t>(current.GetPermissions()));
  SelectItem(PrintingListId, choices.printing);
  SelectItem(ChangesListId, choices.changes);
  SetChecked(CopyingId, choices.copying);
  SetChecked(ScreenReadersId, choices.screenReaders);
}

void OwnerPasswordDialog::EnableChoices(bool enabled) {
  for (int id : {PrintingListId, ChangesListId, CopyingId, ScreenReadersId}) EnableItem(id, enabled);
  // Enabling all four boxes also frees the screen-reader box, which must stay locked while copying
  // is ticked. The call is skipped when disabling, because with copying unticked it would switch
  // that box back on.
  if (enabled) UpdateScreenReaders();
}

// Ticking the copying box ticks and locks the screen-reader box. Unticking it only unlocks that
// box, which stays ticked until the user clears it.
void OwnerPasswordDialog::UpdateScreenReaders() {
  const bool copying = IsChecked(CopyingId);
  if (copying) SetChecked(ScreenReadersId, true);
  EnableItem(ScreenReadersId, !copying);
}

bool OwnerPasswordDialog::OnCommand(int id) {
  if (id == CopyingId) {
    UpdateScreenReaders();
    return true;
  }
  return SecurityDialog::OnCommand(id);
}

// Reads the controls even while they are disabled; Fill decides whether the result counts.
PermissionChoices OwnerPasswordDialog::Choices() const {
  PermissionChoices choices;
  choices.printing = SelectedItem(PrintingListId);
  choices.changes = SelectedItem(ChangesListId);
  choices.copying = IsChecked(CopyingId);
  choices.screenReaders = IsChecked(ScreenReadersId);
  return choices;
}

// The record arrives new from Apply with only its method set, so both passwords have to be written
// here: the open password is carried over from the shared passwords, or it would be missing from
// the new settings.
void OwnerPasswordDialog::Fill(Core::CryptSettings& record, const Core::CryptSettings&, std::wstring_view typed) const {
  record.SetUserPassword(Passwords().User());
  record.SetOwnerPassword(typed);
  // Without a required password the boxes are ignored and the unrestricted flags are stored,
  // whatever the disabled controls still show.
  const std::uint32_t flags = IsChecked(RequireId) ? Choices().ToFlags() : PermissionChoices::kUnrestricted;
  // The settings hold P as a signed number, so the same bits are reinterpreted: 0xFFFFFBFC becomes
  // -1028.
  record.SetPermissions(static_cast<std::int32_t>(flags));
}

}  // namespace Dialogs
