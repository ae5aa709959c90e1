/*
 * Holds the state and rules of the text conversion dialog: the output file, the divider, and the
 * options to crop, use OCR and open the result. The constructor settles the starting choice, and
 * the handlers keep the control state consistent after each click. OnOK asks its questions in turn
 * and takes over the choices once none of them refuses.
 */
#include "main/dialogs/convert/convert_to_txt_dialog.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>

#include "common/text_conversion.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/base/pdf_core.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Dialogs {

namespace {

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

std::wstring Title() { return DialogShortText(L"IDS_CONVERT_TO_TXT", L"Convert to Text Document"); }

}  // namespace

// openedWith_ copies initialTarget before specificPath_ moves it away. Members are initialized in
// the order of their declaration, so openedWith_ has to be declared first.
ConvertToTxtDialog::ConvertToTxtDialog(std::wstring documentPath, std::wstring documentName, std::wstring initialTarget,
                                       int currentPage, std::vector<std::wstring> dividerNames, ExportPrompts prompts)
    : pages{static_cast<unsigned>(std::max(currentPage, 0))},
      documentName_(std::move(documentName)),
      prompts_(std::move(prompts)),
      openedWith_(initialTarget),
      specificPath_(std::move(initialTarget)),
      dividerNames_(std::move(dividerNames)) {
  if (documentPath.empty())
    documentPath = Platform::FromPath(Core::PDFCore::GetDocumentsFolder() / Platform::ToPath(documentName_));
  // A path that cannot be built leaves the target empty, which OnOK refuses.
  try {
    sameFolderPath_ = SameFolderTarget(documentPath);
  } catch (const std::exception&) {
    sameFolderPath_.clear();
  }
  // The sixth name is preselected when there are at least six, else the first; an empty list
  // leaves dividerText as it is.
  if (!dividerNames_.empty()) dividerText = dividerNames_[dividerNames_.size() > 5 ? 5 : 0];
  // With a path given the specific choice is made; without one OK waits for Browse.
  sameFolderChecked = specificPath_.empty();
  browseEnabled = !sameFolderChecked;
}

// "a.PDF" becomes "a.txt", "a.txt" stays, and "a.docx" becomes "a.docx.txt": another extension is
// kept as part of the name.
std::wstring ConvertToTxtDialog::SameFolderTarget(const std::wstring& documentPath) {
  std::filesystem::path path = Platform::ToPath(documentPath);
  const std::wstring extension = Lower(Platform::FromPath(path.extension()));
  if (extension == L".pdf") {
    path.replace_extension(".txt");
  } else if (extension != L".txt") {
    path += ".txt";
  }
  return Platform::FromPath(path);
}

// "notes.TXT" stays as typed, while "notes.v2" becomes "notes.v2.txt".
std::wstring ConvertToTxtDialog::WithTxtExtension(const std::wstring& path) {
  if (Lower(Platform::FromPath(Platform::ToPath(path).extension())) == L".txt") return path;
  return path + L".txt";
}

// Reads dividerChecked, which must hold the new state of the box before the call.
void ConvertToTxtDialog::OnUseDividerClicked() { dividerListEnabled = dividerChecked; }

void ConvertToTxtDialog::OnOutputRadio(int id) {
  okEnabled = true;
  sameFolderChecked = id == SameFolderId;
  if (!sameFolderChecked && specificPath_.empty()) okEnabled = false;
  browseEnabled = !sameFolderChecked;
}

void ConvertToTxtDialog::OnBrowse() {
  try {
    // The proposed name loses a ".pdf" ending in whatever case; documentName_ itself is not
    // changed.
    std::wstring name = documentName_;
    if (Lower(Platform::FromPath(Platform::ToPath(name).extension())) == L".pdf")
      name = Platform::FromPath(Platform::ToPath(name).replace_extension());
    if (prompts_.saveText) {
      if (const auto chosen = prompts_.saveText(name); chosen && !chosen->empty()) {
        specificPath_ = WithTxtExtension(*chosen);
      }
    }
    // After a cancelled choice an earlier path is still there and keeps OK enabled.
    okEnabled = !specificPath_.empty();
  } catch (const std::exception&) {
    // A path the file system cannot take: nothing changes.
  }
}

bool ConvertToTxtDialog::OnOK() {
  if (!prompts_.AcceptPageRange(Title(), !pages.empty())) return false;
  // A local copy goes to the content question, so ocrChecked keeps the user's setting when the
  // dialog stays open.
  bool ocr = ocrChecked;
  // Without a callback the question is skipped and the conversion goes ahead.
  if (confirmContent && !confirmContent(ocr)) return false;
  const std::wstring target = sameFolderChecked ? sameFolderPath_ : specificPath_;
  if (target.empty() || !prompts_.AcceptTarget(Title(), target, openedWith_)) return false;
  // The results are written after the last check, so a refusal leaves them as they were.
  pageIndices_.assign(pages.begin(), pages.end());
  useOcr_ = ocr;
  openAfter_ = openAfterChecked;
  targetPath_ = target;
  convertCropped_ = cropChecked;
  useDivider_ = dividerChecked;
  // An unchecked box gives an empty choice, even though dividerText may still hold a name.
  dividerChoice_ = dividerChecked ? dividerText : std::wstring();
  return true;
}

}  // namespace Dialogs
