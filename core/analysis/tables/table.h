#pragma once
// The root of one table found on a page: rows or columns that hold its cells, the drawing the
// table is anchored to, and the identifiers of every drawing along its cells.

#include "common/math/point.h"
#include "core/analysis/tables/item.h"

namespace Core {

class Table : public Item {
 public:
  // The rectangle starts empty at the point.
  explicit Table(const Math::Point& corner) : Item(Math::Rectangle(corner, corner)) {}

  ElementId GetAnchor() const { return anchor_; }
  void SetAnchor(ElementId anchor) { anchor_ = anchor; }
  const ElementIds& GetAllElementIds() const { return allElementIds_; }

  // The rectangle becomes the union of the cells' rectangles; a table without cells keeps its own.
  void FitToCells();
  // Adds the identifiers of every cell, not those of the tables nested in them.
  void GatherElementIds();

 private:
  ElementId anchor_ = 0;
  ElementIds allElementIds_;
};

}  // namespace Core
