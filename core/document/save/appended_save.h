#pragma once
// Whether the next save of a file is appended to its bytes as an update instead of rewriting it:
// the file carries a signature already made, the save is no optimised one (which rewrites every
// object) and keeps the file's security. The document's writer and the form's warning about the
// signatures a save breaks ask the same question here.

#include "core/objects/file/pdf_file.h"

namespace Core {

class AppendedSave {
 public:
  static bool Applies(PDFFile& file);
};

}  // namespace Core
