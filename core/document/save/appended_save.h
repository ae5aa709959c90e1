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
  // Whether a save can append a further update after its own write (a second new signature):
  // no optimised save, and the file's security kept.
  static bool CanFollow(PDFFile& file);
};

}  // namespace Core
