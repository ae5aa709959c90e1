#pragma once
// What the batch file list hands to the batch recognition: the files in their order and where
// the recognised PDF files go.

#include <string>
#include <vector>

namespace Dialogs {

struct BatchFileSelection {
  // Output modes.
  static constexpr int AskWhenCreating = 0, SpecificFolder = 1, SameFolder = 2;

  // Full paths, filled only by Start.
  std::vector<std::wstring> files;
  int outputMode = SameFolder;
  // Meaningful for SpecificFolder.
  std::wstring outputFolder;
  bool openAfter = false;
};

}  // namespace Dialogs
