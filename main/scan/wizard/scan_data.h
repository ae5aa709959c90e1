#pragma once
// The settings of one scan-to-document job: the wizard fills them, the manager reads what to ask
// of the scanner, the file builders what to make of the images. Shared by the three for the job.

#include <cstdint>
#include <memory>
#include <string>

#include "scanbridge/scanner_info.h"

namespace Core {
class Document;
}

namespace Scanner {

struct ScanData {
  enum OutputKind : std::int32_t { NewDocument = 0, NewDocumentMultipleFiles = 1, AppendToExisting = 2, NewImage = 3 };

  std::string scannerName;
  bool showInterface = false;
  std::int32_t sides = 0;  // 0 front sides only, 1 both sides
  std::int32_t colorMode = Twain::ScannerInfo::Color;
  std::int32_t dpi = 0;
  float pageWidth = 0;  // inches; 0 = not given
  float pageHeight = 0;
  bool promptMorePages = false;
  std::int32_t outputKind = NewDocument;
  // The existing PDF when it is not open in the workspace, loaded by CheckExistingDocument.
  std::shared_ptr<Core::Document> existingDocument;
  std::wstring filePrefix;
  // The existing PDF (AppendToExisting) or the folder of new images (NewImage).
  std::wstring targetPath;
  bool openAfter = false;
  bool optimize = false;
  bool recognize = false;
  bool useFileTransfer = false;
};

}  // namespace Scanner
