#include "main/dialogs/export_prompts.h"

#include "common/text_conversion.h"
#include "main/dialogs/browse_for_folder.h"
#include "main/dialogs/dialog_text.h"
#include "main/dialogs/message_dialog.h"
#include "main/dialogs/skin_dialog.h"
#include "platform/ui/modal.h"

ExportPrompts ExportPrompts::Program(void* owner) {
  auto* window = static_cast<Platform::Ui::Window*>(owner);
  ExportPrompts prompts;
  prompts.ask = [window](const std::wstring& title, const std::wstring& text, const std::vector<int>& ids,
                         unsigned iconKind) {
    Message::Buttons buttons;
    for (int id : ids) Message::MakeButtons(buttons, id);
    return Message::ShowButtons(title, text, buttons, iconKind, window ? window : SkinDialog::MainWindow());
  };
  prompts.saveText = [window](const std::wstring& fileName) -> std::optional<std::wstring> {
    Platform::Ui::FileDialogRequest request;
    request.save = true;
    request.fileName = fileName;
    request.filters = {{DialogText(L"IDF_TEXT", L"Text Files") + L" (*.txt)", L"*.txt"}};
    const auto result = Platform::Ui::Modal::FileDialog(request, window);
    if (!result.accepted || result.paths.empty()) return std::nullopt;
    return Common::Utf8ToWide(result.paths.front().string());
  };
  prompts.browseFolder = [window] { return BrowseForFolder(window); };
  return prompts;
}
