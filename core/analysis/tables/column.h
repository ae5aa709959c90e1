#pragma once
// A column of a table: an item that only gives the tree its kind.

#include "core/analysis/tables/item.h"

namespace Core {

class Column : public Item {
 public:
  explicit Column(const Math::Rectangle& rect) : Item(rect) {}
};

}  // namespace Core
