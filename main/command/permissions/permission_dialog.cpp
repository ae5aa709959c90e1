#include "main/command/permissions/permission_dialog.h"

#include <utility>

#include "main/command/actions/frame_accessors.h"
#include "main/command/localization_port.h"

namespace Command {

PermissionDialog::PermissionDialog(std::wstring message, int operationImage)
    : message_(std::move(message)), operationImage_(operationImage) {}

std::wstring PermissionDialog::GetCaption() const {
  LocalizationPort* localization = GetLocalization();
  // The permission command's numeric text, whose short name is the caption.
  return localization ? localization->LoadStringById(CommandId::kPermission) : std::wstring();
}

std::wstring PermissionDialog::GetDoNotShowText() const {
  LocalizationPort* localization = GetLocalization();
  return localization ? localization->GetString("IDS_NOT_SHOW_MESSAGE_AGAIN") : std::wstring();
}

}  // namespace Command
