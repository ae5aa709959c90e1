/*
 * Holds the state and rules of the image export dialog apart from its window. The handlers turn
 * clicks into the public control state, which the view displays afterwards. OnOK checks the
 * choices through the prompts and then copies them into the results, so a refusal leaves the
 * results untouched.
 */
#include "main/dialogs/convert/convert_to_image_dialog.h"

#include <algorithm>
#include <filesystem>

#include "common/files/file_tests.h"
#include "common/text_conversion.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/base/pdf_core.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

std::wstring Title() { return DialogShortText(L"IDS_CONVERT_TO_IMAGE", L"Convert to Image"); }

}  // namespace

// A negative page becomes 0, so the selection starts with exactly one page.
ConvertToImageDialog::ConvertToImageDialog(std::wstring documentPath, std::wstring documentName, int currentPage,
                                           ExportPrompts prompts)
    : pages{static_cast<unsigned>(std::max(currentPage, 0))}, prompts_(std::move(prompts)) {
  // Building the path can throw; sameFolderPath_ then stays empty, and OnOK refuses an empty
  // target.
  try {
    sameFolderPath_ = SameFolderPath(documentPath, documentName);
  } catch (const std::exception&) {
    // Left as far as it was built.
  }
}

const std::vector<std::wstring>& ConvertToImageDialog::ImageFormatNames() {
  static const std::vector<std::wstring> names{L"png", L"jpeg", L"gif", L"bmp", L"tiff"};
  return names;
}

// "/docs/a.b.pdf" with the name "a.b.pdf" gives "/docs/a_b_pdf".
std::wstring ConvertToImageDialog::SameFolderPath(const std::wstring& documentPath, const std::wstring& documentName) {
  const std::filesystem::path folder =
      documentPath.empty() ? Core::PDFCore::GetDocumentsFolder() : Platform::ToPath(documentPath).parent_path();
  std::wstring name = documentName;
  std::replace(name.begin(), name.end(), L'.', L'_');
  return Platform::FromPath(folder / Platform::ToPath(name));
}

// An id other than SameFolderId counts as the specific choice, which needs a path before OK is
// enabled.
void ConvertToImageDialog::OnOutputRadio(int id) {
  okEnabled = true;
  sameFolderChecked = id == SameFolderId;
  if (!sameFolderChecked && specificPath_.empty()) okEnabled = false;
  browseEnabled = !sameFolderChecked;
}

void ConvertToImageDialog::OnBrowse() {
  std::wstring folder = prompts_.browseFolder ? prompts_.browseFolder() : std::wstring();
  // Repeats until the folder is not locked or the user gives up. An answer other than Yes, or a
  // missing callback, yields an empty folder and so ends the loop.
  while (!folder.empty() && Common::GetFolderWriteState(folder) == Common::FileUseState::Locked) {
    const int answer =
        prompts_.ask ? prompts_.ask(Title(),
                                    DialogText(L"IDS_DEST_FOLDER_LOCKED",
                                               L"Destination folder is locked. Do you want to specify another folder "
                                               L"name?"),
                                    {Message::Id::Yes, Message::Id::No}, Message::Icon::Question)
                     : Message::Id::No;
    folder = answer == Message::Id::Yes && prompts_.browseFolder ? prompts_.browseFolder() : std::wstring();
  }
  okEnabled = !folder.empty();
  if (!folder.empty()) specificPath_ = folder;
}

bool ConvertToImageDialog::OnOK() {
  if (!prompts_.AcceptPageRange(Title(), !pages.empty())) return false;
  const std::wstring target = sameFolderChecked ? sameFolderPath_ : specificPath_;
  if (target.empty() || !prompts_.AcceptTarget(Title(), target, openedWith_)) return false;
  const auto& formats = ImageFormatNames();
  // Keeps the index within the five names: -1, as for no selection, gives "png" and 9 gives
  // "tiff".
  format_ = formats[static_cast<std::size_t>(std::clamp(formatIndex, 0, int(formats.size()) - 1))];
  // From here on nothing can refuse, so the results are written together.
  openFolder_ = openFolderChecked;
  targetPath_ = target;
  pageIndices_.assign(pages.begin(), pages.end());
  return true;
}

}  // namespace Dialogs
