#pragma once
// The workbook's distinct cell styles. Identifiers run s0, s1, ... in order of first use and are
// never reused, so every identifier a cell references is written exactly once.

#include <string>
#include <vector>

#include "main/convert/excel/cell_style.h"
#include "main/convert/excel/table_object.h"

namespace Converter::ExcelConverter {

class StyleManager {
 public:
  virtual ~StyleManager() = default;

  virtual CellStyle BuildStyle(const Cell& cell) const;
  virtual std::wstring GetIdPrefix() const { return L"s"; }

  std::wstring GetStyleId(const Cell& cell);
  // The Styles section, every line ended by LF.
  std::wstring WriteStyles() const;

  const std::vector<CellStyle>& GetStyles() const { return styles_; }

 private:
  int counter_ = 0;
  std::vector<CellStyle> styles_;
};

}  // namespace Converter::ExcelConverter
