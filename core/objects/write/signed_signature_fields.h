#pragma once
// Finds whether a file carries a signature already made: a signature field (FT Sig, inherited
// from its parents) whose value is a signature dictionary with Contents and a ByteRange array
// that is not all zeros (the placeholder of a signature still to be made).
// Such a file is saved as an update, so that the bytes the signatures cover stay as they are.

#include "core/objects/file/pdf_file.h"

namespace Core {

class SignedSignatureFields {
 public:
  // Walks the catalog's AcroForm field tree as the file answers it now, then the widgets of the
  // pages; a cycle or a tree deeper than kMaxDepth ends the walk of that branch.
  static bool Exist(PDFFile& file);

  static constexpr int kMaxDepth = 64;
};

}  // namespace Core
