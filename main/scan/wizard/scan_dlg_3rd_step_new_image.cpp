#include "main/scan/wizard/scan_dlg_3rd_step_new_image.h"

#include "main/dialogs/skin/dialog_text.h"
#include "main/scan/wizard/scan_data.h"

namespace Scanner {

ScanDlg3rdStepNewImage::ScanDlg3rdStepNewImage(ChooseFolder chooseFolder)
    : ScanPathPage(Dialogs::DialogText(L"IDS_SCANNER_DLG_FOLDER_PATH", L"Folder path")),
      chooseFolder_(std::move(chooseFolder)) {}

void ScanDlg3rdStepNewImage::OnBrowse() {
  if (!chooseFolder_) return;
  const std::wstring chosen = chooseFolder_();
  if (!chosen.empty()) SetPath(chosen);
}

bool ScanDlg3rdStepNewImage::Validate(ScanData& data) const {
  data.filePrefix = prefixText.empty() ? std::wstring(L"Scanned_") : prefixText;
  data.targetPath = shownPath;
  data.openAfter = openAfterChecked;
  return true;
}

}  // namespace Scanner
