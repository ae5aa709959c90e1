#include "main/scan/wizard/scan_dlg_3rd_step_exist_pdf.h"

#include "main/dialogs/skin/dialog_text.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "platform/wide_path.h"

namespace Scanner {

ScanDlg3rdStepExistPDF::ScanDlg3rdStepExistPDF(CreateFromScannerManager& manager, bool ocrPreset, bool ocrAvailable,
                                               ChooseFile chooseFile)
    : ScanPathPage(Dialogs::DialogText(L"IDS_SCANNER_DLG_FILE_PATH", L"File path")),
      ocrEnabled(ocrAvailable),
      ocrChecked(ocrAvailable && ocrPreset),
      manager_(manager),
      chooseFile_(std::move(chooseFile)) {}

void ScanDlg3rdStepExistPDF::OnBrowse() {
  if (!chooseFile_) return;
  if (const std::optional<std::filesystem::path> chosen = chooseFile_()) SetPath(Platform::FromPath(*chosen));
}

bool ScanDlg3rdStepExistPDF::Validate() {
  ScanData& data = *manager_.GetScanData();
  data.targetPath = shownPath;
  std::wstring path = shownPath;
  if (!HasPath() || !manager_.CheckExistingDocument(path)) {
    SetPath(path);
    return false;
  }
  data.openAfter = openAfterChecked;
  data.optimize = optimizeChecked;
  data.recognize = ocrChecked;
  return true;
}

}  // namespace Scanner
