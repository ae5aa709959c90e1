#pragma once
// Selected page text laid out as a table: columns from the horizontal extents of the phrases,
// rows from vertical overlap, cells cut at the bands of each row, and each column's right edge
// from its widest text. The copy-as-table command and the converters use it.

#include <vector>

#include "core/analysis/copy/selected_text_table_row.h"
#include "core/page/page/page_support.h"
#include "core/textmodel/symbol.h"

namespace Core {

class InterfaceFaceProvider;
class PageContainer;

// The page groups of the selected phrases of the ranges (each range in either order), and the
// first and last selected character.
void CollectSelectionItems(const std::vector<ISelectionCopy::Range>& ranges, std::vector<SelectedTextPageGroup>& groups,
                           Symbol& start, Symbol& end);
// The items of a page's whole text, appended to the group.
void CollectPageItems(const PageContainer& container, int page, SelectedTextPageGroup& group);

struct TableColumns {
  CPhrase* first = nullptr;
  CPhrase* last = nullptr;
  int count = 1;
};
// Sets every item's column; the first and last phrase and the column count.
TableColumns AssignColumns(std::vector<SelectedTextPageGroup>& groups);

class SelectedTextTable {
 public:
  SelectedTextTable(std::vector<SelectedTextPageGroup>& groups, int columnCount,
                    InterfaceFaceProvider* provider = nullptr);

  // Every group's items, highest top first (stable).
  void SortItemsByTop();
  // Takes the items out of the groups into rows.
  void BuildRows();
  void ComputeCellRightEdges();
  void Layout();
  // Within every column of every row, joins cells that overlap vertically (the converters).
  void MergeOverlappingCells();

  int GetColumnCount() const { return columnCount_; }
  const std::vector<SelectedTextTableRow>& GetRows() const { return rows_; }
  std::vector<SelectedTextTableRow>& GetRows() { return rows_; }
  // The right edge of each column in twips, from the table's left edge.
  const std::vector<int>& GetCellRightEdges() const { return edges_; }

 private:
  void ExtractRow(std::vector<SelectedTextTableItem>& items, SelectedTextTableRow& row) const;

  std::vector<SelectedTextPageGroup>* groups_;
  int columnCount_;
  InterfaceFaceProvider* provider_;
  std::vector<SelectedTextTableRow> rows_;
  std::vector<int> edges_;
};

// The plain text of the groups: one line per text line, each column's text followed by a tab,
// each line by a line feed. Sorts each group's items by line.
std::wstring BuildPlainTextTable(std::vector<SelectedTextPageGroup>& groups, const CPhrase* first, const Symbol& start,
                                 const Symbol& end, int columnCount);

}  // namespace Core
