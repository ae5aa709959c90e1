#pragma once
// "grid": a table as a list with a current row, single or multiple row selection and keyboard
// navigation. One object serves every table; the state lives in the elements: rows carry
// current, checked and anchor states, the table the attributes "multiple" (multiple selection)
// and "fixedrows" (the number of header rows at the top). What happens is posted to the table as
// the table events.

#include "panekit/behaviors/custom_behavior.h"

namespace Panekit {

class grid : public custom_behavior {
 public:
  // Posted to the table: source the cell or row (the table when none), reason its index.
  static constexpr unsigned kTableHeaderClick = 129, kTableRowClick = 130, kTableRowDblClick = 131;

  grid() : grid("grid") {}

  bool on_mouse(const Element& he, const Element& target, unsigned event_type, int x, int y, unsigned buttons,
                unsigned keyboard_states) override;
  bool on_key(const Element& he, const Element& target, unsigned event_type, int code,
              unsigned keyboard_states) override;

  virtual void header_cell_clicked(const Element& table, const Element& cell);
  virtual Element current_row(const Element& table);
  // `row` may be null: the old current row then only loses its states.
  virtual void make_current(const Element& table, const Element& row, unsigned keyboard_states, bool dblclick,
                            bool smooth);
  virtual Element row_of(const Element& table, const Element& target);
  virtual Element cell_of(const Element& row, const Element& target);
  virtual int fixed_row_count(const Element& table);
  virtual void check_row(const Element& table, const Element& row, bool toggle);
  virtual int anchor_index(const Element& table);
  virtual void move_anchor(const Element& table, int index);
  virtual void check_rows_to(const Element& table, int index, bool check);
  virtual void check_all_rows(const Element& table, bool on);

 protected:
  explicit grid(const char* name);
  // The element whose children are the rows: the table, or the one body section the page's
  // parser put between them.
  Element rows_of(const Element& table) const;
  bool is_multiple(const Element& table) const;
  void post_row_event(const Element& table, const Element& row, bool dblclick);
};

}  // namespace Panekit
