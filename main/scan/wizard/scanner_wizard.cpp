#include "main/scan/wizard/scanner_wizard.h"

#include "main/dialogs/skin/dialog_text.h"
#include "main/scan/wizard/create_from_scanner_manager.h"

namespace Scanner {

ScannerWizard::ScannerWizard(CreateFromScannerManager& manager, int ocrPreset, bool ocrAvailable, Prompts prompts)
    : input(manager, std::move(prompts.showMessage)),
      newPdf(ocrPreset != 0, ocrAvailable),
      existingPdf(manager, ocrPreset != 0, ocrAvailable, std::move(prompts.choosePdf)),
      newImage(std::move(prompts.chooseFolder)),
      manager_(manager) {
  existingPdf.pathChanged = [this] { OnExistingPathChanged(); };
  newImage.pathChanged = [this] { OnImageFolderChanged(); };
}

void ScannerWizard::OnInitDialog() {
  step = Input;
  input.OnInitDialog();
  backShown = false;
  nextText = Dialogs::DialogText(L"IDS_NEXT", L"Next");
  nextEnabled = !input.HasNoScanners();
}

bool ScannerWizard::OnNext() {
  switch (step) {
    case Input:
      if (!input.Validate()) return false;
      step = Output;
      backShown = true;
      return false;
    case Output: {
      ScanData& data = *manager_.GetScanData();
      if (!output.Validate(data)) return false;
      if (data.outputKind == ScanData::NewDocument || data.outputKind == ScanData::NewDocumentMultipleFiles) {
        step = NewPdf;
        newPdf.UpdatePrefixControls(data.promptMorePages);
        manager_.CreateNewPDFFileBuilder();
      } else if (data.outputKind == ScanData::AppendToExisting) {
        step = ExistingPdf;
        OnExistingPathChanged();
        manager_.CreateExistPDFFileBuilder();
      } else {
        step = NewImage;
        OnImageFolderChanged();
        manager_.CreateImageFileBuilder();
      }
      nextText = Dialogs::DialogText(L"IDS_SCANNER_DLG_SCAN", L"Scan");
      return false;
    }
    case NewPdf: return newPdf.Validate(*manager_.GetScanData());
    case ExistingPdf: return existingPdf.Validate();
    case NewImage: return newImage.Validate(*manager_.GetScanData());
    default: return false;
  }
}

void ScannerWizard::OnBack() {
  if (step == Output) {
    step = Input;
    backShown = false;
  } else if (step >= NewPdf) {
    step = Output;
    nextEnabled = true;
    nextText = Dialogs::DialogText(L"IDS_NEXT", L"Next");
  }
}

void ScannerWizard::OnExistingPathChanged() {
  if (step == ExistingPdf) nextEnabled = existingPdf.shownPath != existingPdf.Placeholder();
}

void ScannerWizard::OnImageFolderChanged() {
  if (step == NewImage) nextEnabled = newImage.shownPath != newImage.Placeholder();
}

}  // namespace Scanner
