/*
 * Shows a Command::PermissionDialog as a window: the texts and the state of the box come from the
 * notice, and clicks on the box go back to it. The window keeps no choice of its own.
 */
#include "main/dialogs/security/permission_notice_dialog.h"

#include "main/command/permissions/permission_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Dialogs {

namespace {

using Notice = Command::PermissionDialog;

Platform::Ui::DialogTemplate NoticeTemplate() {
  Platform::Ui::DialogTemplate layout;
  layout.title = L"Secure Permissions";
  layout.width = 195;
  layout.height = 88;
  layout.controls = {
      {Notice::kMessageControl, Platform::Ui::ControlKind::Static, L"", 66, 14, 91, 32},
      {Notice::kDoNotShowControl, Platform::Ui::ControlKind::CheckBox, L"", 36, 47, 152, 11},
      {Notice::kOkControl, Platform::Ui::ControlKind::DefaultPushButton, L"OK", 67, 67, 50, 14},
  };
  return layout;
}

}  // namespace

// The notice is held by reference and must outlive this window.
PermissionNoticeDialog::PermissionNoticeDialog(Command::PermissionDialog& notice, Platform::Ui::Window* parent)
    : SkinDialog(NoticeTemplate(), parent), notice_(notice) {}

void PermissionNoticeDialog::OnInitDialog() {
  SkinDialog::OnInitDialog();
  const std::wstring caption = notice_.GetCaption();
  // A caption or box text supplied by the notice wins; an empty one is replaced by the translated
  // default.
  SetCaption(caption.empty() ? DialogShortText(L"2410", L"Secure Permissions") : caption);
  SetItemText(Notice::kMessageControl, notice_.GetMessage());
  const std::wstring box = notice_.GetDoNotShowText();
  SetItemText(Notice::kDoNotShowControl,
              box.empty() ? DialogText(L"IDS_NOT_SHOW_MESSAGE_AGAIN", L"Don’t show this message again") : box);
  // The senses are opposite: the box is ticked when the notice is not to be shown again.
  SetChecked(Notice::kDoNotShowControl, !notice_.ShowAgain());
  UpdateDialogFont();
}

bool PermissionNoticeDialog::OnCommand(int id) {
  switch (id) {
    // Passed on at each click instead of when the window closes, so the choice survives closing it
    // by another way than the button.
    case Notice::kDoNotShowControl: notice_.OnDoNotShowClicked(IsChecked(id)); return true;
    case Notice::kOkControl: EndDialog(Platform::Ui::DialogResult::Ok); return true;
    // Enter alone does not close the notice: only its button does.
    case Platform::Ui::DialogResult::Ok: return true;
    default: return SkinDialog::OnCommand(id);
  }
}

}  // namespace Dialogs
