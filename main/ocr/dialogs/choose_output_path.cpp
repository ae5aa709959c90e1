#include "main/ocr/dialogs/choose_output_path.h"

#include <filesystem>

#include "common/files/file_tests.h"
#include "main/ocr/dialogs/recognition_texts.h"
#include "platform/wide_path.h"

namespace OCR {

namespace fs = std::filesystem;

bool ChooseOutputPath(std::wstring& targetPath, const RecognitionUi& ui) {
  std::error_code error;
  if (!targetPath.empty() && !fs::exists(Platform::ToPath(targetPath), error)) return true;
  if (!ui.savePdf) return false;
  const bool untitled = targetPath.empty();
  const std::wstring title = RecognitionText(L"IDS_NEW_OCR_DOCUMENT_TITLE", L"Recognized Document");
  fs::path suggestion = Platform::ToPath(targetPath);
  if (untitled && ui.newDocumentName) suggestion = Platform::ToPath(ui.newDocumentName(title, false) + L".pdf");
  auto chosen = ui.savePdf(suggestion);
  if (!chosen) return false;
  for (;;) {
    if (untitled && ui.newDocumentName) ui.newDocumentName(title, true);
    if (!(fs::exists(*chosen, error) && Common::IsFileWriteLocked(Platform::FromPath(*chosen)))) break;
    const int answer = ui.askYesNo
                           ? ui.askYesNo(RecognitionText(L"IDS_DEST_FILE_LOCKED",
                                                         L"Destination file is locked. Do you want to specify another "
                                                         L"file name?"))
                           : 7;
    if (answer != 6) return false;
    chosen = ui.savePdf(*chosen);
    if (!chosen) return false;
  }
  targetPath = Platform::FromPath(*chosen);
  if (untitled && ui.newDocumentName) ui.newDocumentName(title, true);
  return true;
}

}  // namespace OCR
