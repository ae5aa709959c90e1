#pragma once
// The settings of one recognition run, filled by a recognition dialog and copied by the
// controller it makes.

#include <string>

namespace Platform::Ui {
class Window;
}

namespace OCR {

struct RecognizeSettings {
  // Owns the progress window; may be none.
  Platform::Ui::Window* parentWindow = nullptr;
  // The run holds after the pages are recognised until it is resumed or cancelled (the
  // block-selection flow).
  bool manualBlocks = false;
  // The PDF the run writes; ChooseOutputPath asks for one when it is empty.
  std::wstring targetPath;
  // Title of the document opened from the result; empty: the next new-document name.
  std::wstring documentTitle;
  bool openResult = true;
  // Open the file at targetPath itself; otherwise a temporary document titled documentTitle.
  bool openAsFile = true;
};

}  // namespace OCR
