/*
 * Decides, with up to two kinds of question, whether a path may be written, and can swap that path
 * for one the user picks. CheckTarget asks about replacing first and about a locked file second,
 * then checks a newly chosen path in turn. The Replace All answer goes into a flag owned by the
 * caller, which must outlive the prompt. Without an ask function both questions count as No.
 */
#include "main/document/pages/replace_file_prompt.h"

#include <algorithm>
#include <cwctype>
#include <system_error>

#include "common/files/file_tests.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Documents {

ReplaceFilePrompt::ReplaceFilePrompt(bool& replaceAll, std::wstring extension, Ask ask, ChooseFile choose)
    : replaceAll_(replaceAll), extension_(std::move(extension)), ask_(std::move(ask)), choose_(std::move(choose)) {}

std::wstring ReplaceFilePrompt::FilterOf(const std::wstring& extension) {
  std::wstring upper = extension;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return std::towupper(c); });
  return upper + L" Files (*." + extension + L")|*." + extension + L"||";
}

bool ReplaceFilePrompt::CheckTarget(std::filesystem::path& path, bool askReplace) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return true;
  if (askReplace && !replaceAll_) {
    const std::wstring text =
        Platform::FromPath(path) + L" " +
        Dialogs::DialogText(L"ID_ALREADY_EXISTS_REPLACE", L"already exists. Do you want to replace it?");
    const int answer = ask_ ? ask_(text,
                                   {{Dialogs::DialogText(L"IDS_YES", L"Yes"), kYes},
                                    {Dialogs::DialogText(L"IDS_NO", L"No"), kNo},
                                    {Dialogs::DialogText(L"IDS_REPLACE_ALL", L"Replace All"), kReplaceAll}},
                                   kWarning)
                            : kNo;
    if (answer == kReplaceAll) {
      // This sets the caller's variable, so a later prompt made on the same flag skips the
      // question.
      replaceAll_ = true;
    } else if (answer != kYes) {
      return false;
    }
  }
  // The lock test also runs after Yes or Replace All, since consent to replace does not free the
  // file.
  if (Common::GetFileUseState(Platform::FromPath(path)) == Common::FileUseState::Locked) {
    const std::wstring text = Dialogs::DialogText(
        L"IDS_DEST_FILE_LOCKED", L"Destination file is locked. Do you want to specify another file name?");
    const int answer =
        ask_ ? ask_(text,
                    {{Dialogs::DialogText(L"IDS_YES", L"Yes"), kYes}, {Dialogs::DialogText(L"IDS_NO", L"No"), kNo}},
                    kWarning)
             : kNo;
    if (answer != kYes) return false;
    // With askReplace false an existing file picked here brings no second replace question, but a
    // locked one is still offered for another choice.
    return ChooseOtherFile(path) && CheckTarget(path, false);
  }
  return true;
}

bool ReplaceFilePrompt::ChooseOtherFile(std::filesystem::path& path) {
  const std::optional<std::filesystem::path> chosen = choose_ ? choose_(extension_) : std::nullopt;
  // On a cancel, an empty choice or no chooser, path keeps its old value.
  if (!chosen || chosen->empty()) return false;
  path = *chosen;
  return true;
}

}  // namespace Documents
