#pragma once
// Accepts, asks for or refuses the PDF a recognition writes: a free path is taken as it is;
// otherwise the save dialog asks (its overwrite prompt covers an existing file), and a chosen
// file that cannot be written brings a question before the dialog asks again.

#include <string>

#include "main/ocr/dialogs/recognition_ui.h"

namespace OCR {

// False when the user refused; `targetPath` holds the accepted path otherwise.
bool ChooseOutputPath(std::wstring& targetPath, const RecognitionUi& ui);

}  // namespace OCR
