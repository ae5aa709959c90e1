#pragma once
// Re-saving a SpreadsheetML workbook as XLSX or XLS. Done by LibreOffice Calc run headless as a
// child process with a profile folder of its own per run (so a running office instance is not
// reused, and no dialog can wait for an answer); a time-out ends a child that hangs.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace Converter::ExcelConverter {

class ExcelApplication {
 public:
  // Seconds a re-save may take before its child is ended.
  static constexpr int kTimeoutSeconds = 300;

  // Whether the office program is installed.
  static bool IsAvailable();

  // Converts `source` to `format` ("xlsx" or "xls") in `folder`; the file made, or nothing when
  // the office program failed or took too long.
  static std::optional<std::filesystem::path> SaveAs(const std::filesystem::path& source, const std::string& format,
                                                     const std::filesystem::path& folder);

  // Opens a converted file in the desktop's program for it.
  static bool Open(const std::filesystem::path& file);
  // Nothing to do: every run ends its own child.
  static void Quit() {}
};

}  // namespace Converter::ExcelConverter
