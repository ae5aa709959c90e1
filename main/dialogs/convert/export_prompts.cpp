/*
 * Holds the checks the export dialogs share on OK and builds the prompts that run real message
 * boxes and file dialogs. The checks reach the user only through `ask`, so they work with any
 * prompts, or with none.
 */
#include "main/dialogs/convert/export_prompts.h"

#include "common/text_conversion.h"
#include "core/objects/base/file_handle.h"
#include "main/dialogs/files/browse_for_folder.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Dialogs {

bool ExportPrompts::AcceptPageRange(const std::wstring& title, bool valid) const {
  if (valid) return true;
  if (ask)
    ask(title, DialogText(L"IDS_INVALID_PAGE_RANGE", L"Invalid page range"), {Message::Id::Ok}, Message::Icon::Warning);
  return false;
}

bool ExportPrompts::AcceptTarget(const std::wstring& title, const std::wstring& target,
                                 std::wstring& openedWith) const {
  // A new file needs no question, nor does the one the dialog was opened with, as its replacement
  // was already settled.
  if (!Core::FileExists(Platform::ToPath(target)) || target == openedWith) return true;
  // Forgotten before the answer is known: after a question about another existing file, going back
  // to the first one asks as well, even if the answer was No.
  openedWith.clear();
  if (!ask) return true;
  const std::wstring question =
      target + L" " + DialogText(L"ID_ALREADY_EXISTS_REPLACE", L"already exists. Do you want to replace it?");
  return ask(title, question, {Message::Id::Yes, Message::Id::No}, Message::Icon::Question) != Message::Id::No;
}

ExportPrompts ExportPrompts::Program(void* owner) {
  // The cast is unchecked, so `owner` must have been passed as a Window pointer. The prompts keep
  // it and must not be used after that window is gone.
  auto* window = static_cast<Platform::Ui::Window*>(owner);
  ExportPrompts prompts;
  prompts.ask = [window](const std::wstring& title, const std::wstring& text, const std::vector<int>& ids,
                         unsigned iconKind) {
    Message::Buttons buttons;
    for (int id : ids) Message::MakeButtons(buttons, id);
    // The main window is looked up when the question is asked, not when the prompts are built.
    return Message::ShowButtons(title, text, buttons, iconKind, window ? window : SkinDialog::MainWindow());
  };
  prompts.saveText = [window](const std::wstring& fileName) -> std::optional<std::wstring> {
    Platform::Ui::FileDialogRequest request;
    request.save = true;
    request.fileName = fileName;
    request.filters = {{DialogText(L"IDF_TEXT", L"Text Files") + L" (*.txt)", L"*.txt"}};
    const auto result = Platform::Ui::Modal::FileDialog(request, window);
    if (!result.accepted || result.paths.empty()) return std::nullopt;
    return Platform::FromPath(result.paths.front());
  };
  prompts.browseFolder = [window] { return BrowseForFolder(window); };
  return prompts;
}

}  // namespace Dialogs
