#pragma once
// The pieces of a text table: an item is one phrase placed in the page's upright frame, a page
// group the items of one page, a cell the items of one column that stand one below the other
// without a gap, a row the cells of the items that overlap vertically, column by column.

#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"

namespace Core {

class CPhrase;
class InterfaceFaceProvider;

struct SelectedTextTableItem {
  CPhrase* phrase = nullptr;
  int column = -1;
  // The phrase's bounding rectangle turned by minus the page rotation.
  Math::Rectangle rect;
  // The y of the phrase's origin in the same frame: items of one text line share it.
  float line = 0;
};

struct SelectedTextPageGroup {
  std::vector<SelectedTextTableItem> items;
  int page = -1;
  int rotation = 0;
};

class SelectedTextTableCell {
 public:
  enum Kind { Text = 0, Empty = 1, MergeFirst = 2, MergeNext = 3 };

  SelectedTextTableCell() = default;
  SelectedTextTableCell(std::vector<SelectedTextTableItem> items, int kind);

  // Joins the other cell's items and rectangle; a cell without a rectangle takes the other's
  // items, rectangle and kind.
  void MergeCell(const SelectedTextTableCell& other);
  std::vector<CPhrase*> GetCellPhrases() const;

  std::vector<SelectedTextTableItem> items;
  Math::Rectangle rect;
  int kind = Text;
};

class SelectedTextTableRow {
 public:
  explicit SelectedTextTableRow(int columnCount);

  // One cell per run of items of a column that stand one below the other without a gap.
  void BuildCells();
  // Cuts the columns' cells at the row's band boundaries: empty cells where a column has nothing
  // in a band, vertical merges where a cell spans several bands; every column ends with the same
  // number of cells.
  void AlignCellsToBands();
  // The widest text of the column's cells, in twips.
  float GetColumnWidth(int column) const;
  // Maps every cell through the matrix, the smaller vertical value becoming the top.
  void TransformCells(const Math::Matrix& matrix);
  // The width in twips of the phrases' texts in their fonts, at their sizes in whole points.
  // Raises the core error 87 when no installed face can measure a phrase.
  static float GetPhrasesWidth(const std::vector<CPhrase*>& phrases, InterfaceFaceProvider* provider = nullptr);

  std::vector<std::vector<SelectedTextTableItem>> items;
  std::vector<std::vector<SelectedTextTableCell>> cells;
  // The provider widths are measured with; null for the machine's.
  InterfaceFaceProvider* provider = nullptr;

 private:
  // The distinct cell tops and bottoms, highest first, each cluster closer than 0.3 kept once.
  std::vector<float> BuildBands() const;
};

}  // namespace Core
