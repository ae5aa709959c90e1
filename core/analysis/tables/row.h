#pragma once
// A row of a table: an item that only gives the tree its kind.

#include "core/analysis/tables/item.h"

namespace Core {

class Row : public Item {
 public:
  explicit Row(const Math::Rectangle& rect) : Item(rect) {}
};

}  // namespace Core
