#pragma once
// The spreadsheet output's table grid. A spreadsheet cannot turn text by an odd angle inside a
// cell that is one column wide, so a single slanted text splits its column at its centre and the
// cells over that column span two. Borders are taken by side as the page rotation turns them.

#include "main/convert/excel/table_object.h"
#include "main/convert/preprocessing/tables/table_extractor.h"

namespace Converter::ExcelConverter {

class TableExtractor : public Preprocessing::TableExtractor<TableObject, TextObject> {
 public:
  using Preprocessing::TableExtractor<TableObject, TextObject>::TableExtractor;

  void BuildGrid(Core::Item& table, TableObject& object, const Math::Matrix& transform) override;
  void FillCell(TableObject& object, const Core::Cell& found, const Preprocessing::CellIndices& indices,
                const Math::Matrix& transform, int rotation) override;

  // The found border's side that becomes the cell's side `side` on a page at `rotation`.
  static int SourceSide(int side, int rotation);
  static void SetCellBorder(const Core::CellBorder& border, Cell& cell, int side, const Math::Matrix& transform,
                            int rotation);
};

}  // namespace Converter::ExcelConverter
