#pragma once
// The commands that run an export once the user confirmed its dialog: each builds the converter,
// runs it under the modal progress dialog (the worker starts once the dialog's window exists),
// then lets the converter open its result. GUI thread; they report nothing to their caller: the
// converters tell the user themselves.

#include <memory>
#include <string>
#include <vector>

#include "main/convert/result_hooks.h"
#include "main/convert/text/page_divider.h"

namespace Core {
class Document;
}

namespace Converter {

namespace DocumentAnalyzer {
class DocumentStatistics;
}

// The program's hooks: the Save As dialog over the main window, run on the GUI thread for a
// worker that asks; the desktop's opener for results.
ResultHooks ProgramResultHooks();

// Plain text of the pages into `targetPath`. `statistics` may be null.
void ConvertToTxt(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openAfter,
                  bool keepCropped, TxtConverter::PageDividerPtr divider,
                  std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics);

// The pages as image files of `format` ("png", "jpeg", "gif", "bmp", "tiff") in `outputFolder`,
// named after the source file's name without its extension.
void ConvertToImage(Core::Document& document, std::vector<int> pageIndices, std::wstring outputFolder,
                    const std::wstring& sourcePath, std::wstring format, bool openFolder);

// The base of the image files' names for a source path: its file name without the extension.
std::wstring ImageBaseName(const std::wstring& sourcePath);

}  // namespace Converter
