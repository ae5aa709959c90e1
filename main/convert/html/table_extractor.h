#pragma once
// The HTML output's table grid: every grid position a found cell covers gets a cell of its own,
// with the found cell's outer borders on the edges that fall on it and the found cell's fill, so
// that a page table needs neither colspan nor rowspan. Cell texts are made but not arranged: the
// page's text objects show them.

#include "main/convert/html/table_object.h"
#include "main/convert/preprocessing/tables/table_extractor.h"

namespace Converter::HtmlConverter {

class TableExtractor : public Preprocessing::TableExtractor<TableObject, TextObject> {
 public:
  using Preprocessing::TableExtractor<TableObject, TextObject>::TableExtractor;

  void FillCell(TableObject& object, const Core::Cell& found, const Preprocessing::CellIndices& indices,
                const Math::Matrix& transform, int rotation) override;
};

}  // namespace Converter::HtmlConverter
