#include "main/dialogs/files/browse_for_folder.h"

#include "common/text_conversion.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

std::wstring BrowseForFolder(Platform::Ui::Window* owner) {
  Platform::Ui::FileDialogRequest request;
  request.pickFolder = true;
  request.title = DialogText(L"IDS_CHOOSE_FOLDER", L"Please, choose the folder...");
  const auto result = Platform::Ui::Modal::FileDialog(request, owner);
  if (!result.accepted || result.paths.empty()) return {};
  return Platform::FromPath(result.paths.front());
}

}  // namespace Dialogs
