#include "main/scan/builders/new_pdf_file_builder.h"

#include "main/scan/wizard/scan_data.h"
#include "main/scan/wizard/scan_host.h"
#include "platform/wide_path.h"

namespace Scanner {

bool NewPDFFileBuilder::Finish() {
  if (tempPDFs.empty()) return false;
  if (scanData->outputKind == ScanData::NewDocumentMultipleFiles) {
    for (const auto& path : tempPDFs) host->OpenAsNew(path, scanData->filePrefix, true);
    return true;
  }
  if (!MergeIntoFirst()) return false;
  host->OpenAsNew(tempPDFs.front(), L"Scanned", true);
  return true;
}

void NewPDFFileBuilder::OpenResult() {
  for (const auto& path : tempPDFs) host->OpenAsNew(path, Platform::FromPath(path.filename()), false);
}

}  // namespace Scanner
