#pragma once
// The scanner wizard's page for new image files: the name prefix, the folder (chosen with Browse)
// and whether to show the files afterwards.

#include <functional>
#include <string>

#include "main/scan/wizard/scan_path_page.h"

namespace Scanner {

struct ScanData;

class ScanDlg3rdStepNewImage : public ScanPathPage {
 public:
  enum : int {
    PrefixEditId = 10851,
    BrowseId = 10852,
    GroupId = 10853,
    PrefixLabelId = 10854,
    PathId = 10855,
    OpenAfterId = 10856
  };

  // `chooseFolder` is the folder picker; empty on Cancel.
  using ChooseFolder = std::function<std::wstring()>;
  explicit ScanDlg3rdStepNewImage(ChooseFolder chooseFolder);

  void OnBrowse();
  bool Validate(ScanData& data) const;

  std::wstring prefixText;
  bool openAfterChecked = true;

 private:
  ChooseFolder chooseFolder_;
};

}  // namespace Scanner
