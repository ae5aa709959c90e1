#pragma once
// A table of an HTML page: an absolutely placed table with one td per grid position, each sized
// to its column and naming the class of its borders and fill in style.css. Cells hold no text:
// the page's text is written by its text objects.

#include "main/convert/html/extracted_object.h"
#include "main/convert/html/style_manager.h"
#include "main/convert/html/text_object.h"
#include "main/convert/preprocessing/tables/table_object.h"

namespace Converter::HtmlConverter {

class TableObject : public ExtractedObject, public Preprocessing::TableObject<TableObject, TextObject> {
 public:
  using Preprocessing::TableObject<TableObject, TextObject>::TableObject;

  void Write(std::wostream& out, StyleManager& styles) override;

 private:
  void WriteRow(std::wostream& out, StyleManager& styles, std::size_t row);
  void WriteCell(std::wostream& out, StyleManager& styles, std::size_t row, std::size_t column);
};

}  // namespace Converter::HtmlConverter
