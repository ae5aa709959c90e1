#pragma once
// The scanner wizard's output page: a new PDF document, pages appended to an existing file, or new
// image files.

#include "main/scan/wizard/scan_data.h"

namespace Scanner {

class ScanDlg2ndStep {
 public:
  enum : int { NewDocumentId = 10701, ExistingFileId = 10702, NewImageId = 10703, GroupId = 10704 };

  // One of the three radio buttons, "New PDF Document" at first.
  int checked = NewDocumentId;

  // The output kind into the job's settings; false while none is checked.
  bool Validate(ScanData& data) const {
    switch (checked) {
      case NewDocumentId: data.outputKind = ScanData::NewDocument; return true;
      case ExistingFileId: data.outputKind = ScanData::AppendToExisting; return true;
      case NewImageId: data.outputKind = ScanData::NewImage; return true;
      default: return false;
    }
  }
};

}  // namespace Scanner
