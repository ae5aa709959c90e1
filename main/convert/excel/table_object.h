#pragma once
// A table of the spreadsheet output: one worksheet's grid in centimetres.

#include "main/convert/excel/extracted_object.h"
#include "main/convert/excel/text_object.h"
#include "main/convert/preprocessing/tables/table_object.h"

namespace Converter::ExcelConverter {

class TableObject : public ExtractedObject, public Preprocessing::TableObject<TableObject, TextObject> {
 public:
  using Preprocessing::TableObject<TableObject, TextObject>::TableObject;

  // One row of empty cell slots per table row, one slot per column.
  void CreateEmptyGrid() { AllocateGrid(); }
};

using Cell = Preprocessing::Cell<TableObject, TextObject>;

}  // namespace Converter::ExcelConverter
