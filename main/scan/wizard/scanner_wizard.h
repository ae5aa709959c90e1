#pragma once
// The scanner wizard as a plain controller: one page at a time (input, output, then the new-PDF,
// existing-PDF or new-image page), Back and Next between them, and the file builder of the chosen
// output made on the manager when the output page is left. Nothing is kept between runs. The
// view (ScannerWizardView) shows the current page and the buttons' state.

#include <memory>
#include <string>

#include "main/scan/wizard/scan_dlg_1st_step.h"
#include "main/scan/wizard/scan_dlg_2nd_step.h"
#include "main/scan/wizard/scan_dlg_3rd_step_exist_pdf.h"
#include "main/scan/wizard/scan_dlg_3rd_step_new_image.h"
#include "main/scan/wizard/scan_dlg_3rd_step_new_pdf.h"

namespace Scanner {

class CreateFromScannerManager;

class ScannerWizard {
 public:
  enum Step : int { Input = 0, Output = 1, NewPdf = 2, ExistingPdf = 3, NewImage = 4 };
  enum : int { BackId = 10901, NextId = 10902 };

  // What the pages ask of the windows around them.
  struct Prompts {
    ScanDlg1stStep::ShowMessage showMessage;
    ScanDlg3rdStepExistPDF::ChooseFile choosePdf;
    ScanDlg3rdStepNewImage::ChooseFolder chooseFolder;
  };

  // `ocrPreset` 1 is the recognising variant; `ocrAvailable` whether the engine is installed.
  ScannerWizard(CreateFromScannerManager& manager, int ocrPreset, bool ocrAvailable, Prompts prompts);

  void OnInitDialog();
  // Next: true when the wizard ends with OK (a last page accepted).
  bool OnNext();
  void OnBack();
  // Enter: true when the wizard ends with OK; ignored on the first two pages.
  bool OnOK() const { return step >= NewPdf && nextEnabled; }
  // A path page's path changed: Next follows whether one is chosen, on that page only.
  void OnExistingPathChanged();
  void OnImageFolderChanged();

  ScanDlg1stStep input;
  ScanDlg2ndStep output;
  ScanDlg3rdStepNewPDF newPdf;
  ScanDlg3rdStepExistPDF existingPdf;
  ScanDlg3rdStepNewImage newImage;

  int step = Input;
  bool backShown = false;
  bool nextEnabled = true;
  std::wstring nextText;

 private:
  CreateFromScannerManager& manager_;
};

}  // namespace Scanner
