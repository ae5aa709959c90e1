#pragma once
// The commands that run an export once the user confirmed its dialog: each builds the converter,
// runs it under the modal progress dialog (the worker starts once the dialog's window exists),
// then lets the converter open its result. GUI thread; they report nothing to their caller: the
// converters tell the user themselves.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/convert/result_hooks.h"
#include "main/convert/text/page_divider.h"
#include "main/dialogs/convert/content_analyzer.h"

namespace Core {
class Document;
}

namespace Converter {

namespace DocumentAnalyzer {
class DocumentStatistics;
}

// The program's hooks: the Save As dialog over the main window, run on the GUI thread for a
// worker that asks; the desktop's opener for results; the OCR engine's download.
ResultHooks ProgramResultHooks();

// Plain text of the pages into `targetPath`. `statistics` may be null.
void ConvertToTxt(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openAfter,
                  bool keepCropped, TxtConverter::PageDividerPtr divider,
                  std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics);

// The pages as image files of `format` ("png", "jpeg", "gif", "bmp", "tiff") in `outputFolder`,
// named after the source file's name without its extension.
// Converts the pages into one word-processing document at `targetPath` under the progress dialog,
// then lets the converter open it when asked to. `wordInstalled`: a word processor is to take the
// result (none can be driven here, so the converter's own package is written either way).
void ConvertToWord(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openAfter,
                   bool wordInstalled, std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics);
// Converts the pages into one spreadsheet workbook at `targetPath` under the progress dialog,
// then opens it when asked to.
void ConvertToExcel(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openAfter);
// Converts the pages into the HTML folder `targetFolder` under the progress dialog, then opens its
// index.htm when asked to and the conversion neither failed nor was dropped. `folderCreated`: the
// dialog made the folder, so that a dropped result may take it away again.
void ConvertToHtml(Core::Document& document, std::vector<int> pageIndices, std::wstring targetFolder, bool openAfter,
                   bool folderCreated, std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics);
void ConvertToImage(Core::Document& document, std::vector<int> pageIndices, std::wstring outputFolder,
                    const std::wstring& sourcePath, std::wstring format, bool openFolder);

// The base of the image files' names for a source path: its file name without the extension.
std::wstring ImageBaseName(const std::wstring& sourcePath);

// What the export dialogs of the program learn about the chosen pages: their images and text
// (DocumentAnalyzer::AnalyzeDocument), with the dialog's OCR choice.
Dialogs::ContentAnalyzer& ProgramContentAnalyzer();

// The export commands: the dialog over the document (`title` names a document never saved;
// `currentPage` 0-based) and, when it ends with OK, the conversion. True when it ended with OK.
// `initialTarget`: a target already cleared for replacing (from Save As), else empty.
bool RunConvertToTxt(Core::Document& document, const std::wstring& title, int currentPage,
                     const std::wstring& initialTarget = {});
bool RunConvertToImage(Core::Document& document, const std::wstring& title, int currentPage);

// The choices of the Word, spreadsheet and HTML conversion dialogs, for the converters that take
// them: the pages, the output file (or folder), whether to open the result, whether the dialog made
// the folder, and the statistics that carry the OCR choice.
struct ConversionChoices {
  std::vector<int> pageIndices;
  std::wstring output;
  bool openAfter = false;
  bool folderCreated = false;
  std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics;
};
// Each runs its dialog; nothing when it was cancelled.
std::optional<ConversionChoices> AskConvertToWord(Core::Document& document, const std::wstring& title, int currentPage,
                                                  const std::wstring& initialTarget = {});
std::optional<ConversionChoices> AskConvertToExcel(Core::Document& document, const std::wstring& title, int currentPage,
                                                   const std::wstring& initialTarget = {});
std::optional<ConversionChoices> AskConvertToHtml(Core::Document& document, const std::wstring& title, int currentPage);

}  // namespace Converter
