#pragma once
// "grid-with-tbody": a grid whose rows live in the table's body sections; rows of a head section
// are header rows, and the keys move across sections.

#include "panekit/behaviors/grid.h"

namespace Panekit {

class grid_with_tbody : public grid {
 public:
  grid_with_tbody() : grid("grid-with-tbody") {}

  bool on_mouse(const Element& he, const Element& target, unsigned event_type, int x, int y, unsigned buttons,
                unsigned keyboard_states) override;
  bool on_key(const Element& he, const Element& target, unsigned event_type, int code,
              unsigned keyboard_states) override;
  Element current_row(const Element& table) override;
  void make_current(const Element& table, const Element& row, unsigned keyboard_states, bool dblclick,
                    bool smooth) override;

 protected:
  // The row after (before) `row`, crossing into the next (previous) body section; null at the end.
  Element next_row(const Element& row) const;
  Element previous_row(const Element& row) const;
};

}  // namespace Panekit
