#pragma once
// The worksheets of one workbook conversion: every table of a page becomes a worksheet, a page
// with text but no table one worksheet of its texts in their rows and columns; the styles the
// cells use are collected on the way. Finally the whole workbook is written as SpreadsheetML.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "main/convert/excel/style_manager.h"
#include "main/convert/excel/worksheet_writer.h"
#include "main/convert/text_box_calculator.h"
#include "platform/error_code.h"

namespace Core {
class Page;
}

namespace Converter::ExcelConverter {

class WorksheetManager {
 public:
  // The page must be loaded. Returns the number of worksheets the page gave. `cancelled` is asked
  // before each table is written; once it answers true the page's other tables are left out.
  int AddPage(Core::Page& page, const std::function<bool()>& cancelled = {});
  void AddTable(TableObject& table);

  bool IsEmpty() const { return worksheets_.empty(); }
  const Worksheets& GetWorksheets() const { return worksheets_; }

  // The workbook text: frame, styles and worksheets.
  std::wstring GetWorkbook() const;
  // UTF-8 after a byte-order mark, replacing `path` only once it is complete.
  Platform::ErrorCode Save(const std::filesystem::path& path) const;

 private:
  Worksheets worksheets_;
  StyleManager styles_;
  // Made with the first page: the installed fonts are looked up once per workbook.
  std::unique_ptr<TextBoxCalculator> boxes_;
};

}  // namespace Converter::ExcelConverter
