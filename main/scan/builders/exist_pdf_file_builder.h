#pragma once
// Scanned pages appended to an existing PDF: as one undoable step of the document when it is open
// in the workspace, else by rewriting the file with the pages at its end.

#include "main/scan/builders/pdf_file_builder.h"

namespace Scanner {

class ExistPDFFileBuilder : public PDFFileBuilder {
 public:
  using PDFFileBuilder::PDFFileBuilder;

  bool Finish() override;
  void OpenResult() override;
};

}  // namespace Scanner
