#pragma once
// A page object of the spreadsheet output: what the converter makes of a page (its tables) and
// writes in paint order.

namespace Converter::ExcelConverter {

class ExtractedObject {
 public:
  ExtractedObject() = default;
  virtual ~ExtractedObject() = default;
  ExtractedObject(const ExtractedObject&) = delete;
  ExtractedObject& operator=(const ExtractedObject&) = delete;
};

}  // namespace Converter::ExcelConverter
