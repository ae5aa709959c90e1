#include "main/scan/builders/exist_pdf_file_builder.h"

#include "core/document/document/document.h"
#include "main/scan/wizard/scan_data.h"
#include "main/scan/wizard/scan_host.h"
#include "platform/wide_path.h"

namespace Scanner {

bool ExistPDFFileBuilder::Finish() {
  if (tempPDFs.empty()) return false;
  if (!MergeIntoFirst()) return false;
  const std::filesystem::path target = Platform::ToPath(scanData->targetPath);
  if (host->IsOpenInWorkspace(target)) {
    auto pages = NewDocument();
    if (tempPDFs.front().empty() || !pages->Load(tempPDFs.front())) return false;
    if (!host->AppendToOpenDocument(target, *pages)) return false;
    // The document is on screen already.
    scanData->openAfter = false;
    return true;
  }
  if (!scanData->existingDocument) return false;
  return InsertAndSave(*scanData->existingDocument, target, {tempPDFs.front()});
}

void ExistPDFFileBuilder::OpenResult() { host->OpenFile(Platform::ToPath(scanData->targetPath)); }

}  // namespace Scanner
