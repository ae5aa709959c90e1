#pragma once
// The scanner wizard's page for new PDF documents: one document, or one a page ("Multiple files",
// offered only when the user is asked for more pages) under a name prefix; optimised saving and
// text recognition.

#include <string>

#include "main/scan/wizard/scan_data.h"

namespace Scanner {

class ScanDlg3rdStepNewPDF {
 public:
  enum : int {
    OptimizeId = 10751,
    OcrId = 10752,
    MultipleFilesId = 10753,
    PrefixEditId = 10754,
    PrefixLabelId = 10755,
    GroupId = 10757
  };

  // The OCR box is usable only with the engine, and checked at first when `ocrPreset` is set.
  ScanDlg3rdStepNewPDF(bool ocrPreset, bool ocrAvailable)
      : ocrEnabled(ocrAvailable), ocrChecked(ocrAvailable && ocrPreset) {}

  // The page is shown: "Multiple files" follows the input page's prompt choice.
  void UpdatePrefixControls(bool promptMorePages) {
    multipleEnabled = promptMorePages;
    if (!multipleEnabled) multipleChecked = false;
    OnMultipleClicked();
  }
  void OnMultipleClicked() { prefixEnabled = multipleChecked; }

  bool Validate(ScanData& data) const {
    if (multipleChecked) {
      data.outputKind = ScanData::NewDocumentMultipleFiles;
      data.filePrefix = prefixText.empty() ? std::wstring(L"Scanned_") : prefixText;
    } else {
      data.filePrefix.clear();
    }
    data.optimize = optimizeChecked;
    data.recognize = ocrChecked;
    return true;
  }

  bool multipleEnabled = false;
  bool multipleChecked = false;
  bool prefixEnabled = false;
  std::wstring prefixText;
  bool optimizeChecked = false;
  bool ocrEnabled;
  bool ocrChecked;
};

}  // namespace Scanner
