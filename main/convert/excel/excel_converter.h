#pragma once
// Converts chosen pages into one spreadsheet workbook: every table found becomes a worksheet, a
// page with text but no table one worksheet of its text. The workbook is written as SpreadsheetML
// to a temporary file, re-saved as XLSX or XLS by the office program when the destination asks for
// that and it is installed (else the SpreadsheetML itself is delivered), and copied over the
// destination in one step. A destination that cannot be written brings the question for another.
//
// Runs on the driver's worker thread (base_converter.h); OpenResult on the GUI thread.

#include <filesystem>
#include <string>
#include <vector>

#include "main/convert/base_converter.h"
#include "main/convert/excel/worksheet_manager.h"
#include "main/convert/result_hooks.h"

namespace Converter::ExcelConverter {

class Converter : public BaseConverter {
 public:
  // `sourcePath` names the document in the "no table" message.
  Converter(Core::Document& document, std::vector<int> pageIndices, std::wstring sourcePath, std::wstring destination,
            bool openAfter, ConversionPort& port, ResultHooks hooks = {});
  ~Converter() override;

  void OpenResult() override;
  const std::wstring& GetDestination() const { return destination_; }
  bool GetOpenAfter() const { return openAfter_; }
  const WorksheetManager& GetWorkbook() const { return workbook_; }
  // Where the workbook and the office program's copy are made; gone once the conversion ended.
  const std::filesystem::path& GetTemporaryFolder() const { return folder_; }

 protected:
  bool BeginConversion() override;
  void ConvertPage(PageData& data) override;
  void EndConversion() override;

 private:
  void ShowNoTableMessage();
  // The temporary workbook, or empty when it could not be written.
  std::filesystem::path WriteWorkbook();
  // The office program's copy in the destination's format, or empty when it failed.
  std::filesystem::path SaveWithOffice(const std::filesystem::path& workbook);
  void CopyToDestination(const std::filesystem::path& file);
  bool AskForAnotherDestination();
  void RemoveTemporaryFiles();

  std::wstring sourcePath_;
  std::wstring destination_;
  bool openAfter_;
  ResultHooks hooks_;
  WorksheetManager workbook_;
  std::filesystem::path folder_;
  std::vector<std::filesystem::path> temporary_;
};

}  // namespace Converter::ExcelConverter
