#pragma once
// Scanned pages as new documents of the workspace: one document titled from "Scanned", or with
// several files one document for each page, titled from the prefix.

#include "main/scan/builders/pdf_file_builder.h"

namespace Scanner {

class NewPDFFileBuilder : public PDFFileBuilder {
 public:
  using PDFFileBuilder::PDFFileBuilder;

  bool Finish() override;
  void OpenResult() override;
};

}  // namespace Scanner
