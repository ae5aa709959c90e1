#pragma once
// The scanner wizard's page for appending to an existing PDF: the file (chosen with Browse), and
// whether to open it afterwards, save it optimised and recognise the pages' text. The manager
// decides whether the file takes pages.

#include <filesystem>
#include <functional>
#include <optional>

#include "main/scan/wizard/scan_path_page.h"

namespace Scanner {

class CreateFromScannerManager;

class ScanDlg3rdStepExistPDF : public ScanPathPage {
 public:
  enum : int {
    OptimizeId = 10801,
    OcrId = 10802,
    BrowseId = 10804,
    GroupId = 10805,
    PathId = 10806,
    OpenAfterId = 10807
  };

  // `chooseFile` is the open-file dialog for PDF files; nothing on Cancel.
  using ChooseFile = std::function<std::optional<std::filesystem::path>()>;
  ScanDlg3rdStepExistPDF(CreateFromScannerManager& manager, bool ocrPreset, bool ocrAvailable, ChooseFile chooseFile);

  void OnBrowse();
  // The file into the job's settings when the manager accepts it.
  bool Validate();

  bool openAfterChecked = true;
  bool optimizeChecked = false;
  bool ocrEnabled;
  bool ocrChecked;

 private:
  CreateFromScannerManager& manager_;
  ChooseFile chooseFile_;
};

}  // namespace Scanner
