#pragma once
// "sortable-grid": a grid that sorts its data rows, ascending, by the text of the column whose
// header cell was clicked; the sorted column's header cell is checked.

#include "panekit/behaviors/grid.h"

namespace Panekit {

class sortable_grid : public grid {
 public:
  // Orders two rows by the text of one cell each; a missing cell counts as empty.
  class row_sorter {
   public:
    explicit row_sorter(int column) : column_(column) {}
    // Negative, 0 or positive for `a` before, with or after `b`; 0 when either row is missing.
    int compare(const Element& a, const Element& b) const;

   private:
    int column_;
  };

  sortable_grid() : grid("sortable-grid") {}

  void header_cell_clicked(const Element& table, const Element& cell) override;
  virtual void sort_by_column(const Element& table, int column);
};

}  // namespace Panekit
