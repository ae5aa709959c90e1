#include "panekit/behaviors/sortable_grid.h"

#include "element_helpers.h"
#include "panekit/engine/element_state.h"

namespace Panekit {

int sortable_grid::row_sorter::compare(const Element& a, const Element& b) const {
  const auto document = a.Document();
  if (!document || !a || !b) return 0;
  // A row shorter than the column compares as an empty cell.
  const ElementId cellA = column_ < 0 ? kNoElement : document->Child(a.Id(), column_);
  const ElementId cellB = column_ < 0 ? kNoElement : document->Child(b.Id(), column_);
  const std::string textA = cellA == kNoElement ? std::string() : document->Text(cellA);
  const std::string textB = cellB == kNoElement ? std::string() : document->Text(cellB);
  // UTF-8 bytes compared unsigned order the texts by code point.
  return textA.compare(textB);
}

void sortable_grid::header_cell_clicked(const Element& table, const Element& cell) {
  grid::header_cell_clicked(table, cell);
  const auto document = table.Document();
  if (!document || !cell) return;
  const ElementId previous = FirstMatch(*document, table.Id(), "th:checked");
  // The sorted column clicked again: nothing more.
  if (previous == cell.Id()) return;
  if (previous != kNoElement) document->SetState(previous, 0, Engine::kStateChecked);
  document->SetState(cell.Id(), Engine::kStateChecked, 0);
  const Element current = current_row(table);
  sort_by_column(table, document->Index(cell.Id()));
  if (current) document->ScrollIntoView(current.Id(), false);
}

void sortable_grid::sort_by_column(const Element& table, int column) {
  const auto document = table.Document();
  if (!document) return;
  const Element rows = rows_of(table);
  const row_sorter sorter(column);
  document->Sort(rows.Id(), fixed_row_count(table), document->ChildCount(rows.Id()),
                 [&](ElementId a, ElementId b) { return sorter.compare(rows.Sibling(a), rows.Sibling(b)) < 0; });
}

}  // namespace Panekit
