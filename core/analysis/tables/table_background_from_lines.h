#pragma once
// A background that is the whole area a path fills, in page space.

#include <memory>

#include "core/analysis/tables/table_background.h"

namespace Graphics {
class Geometry;
}

namespace Core {

class TableBackgroundFromLines : public TableBackground {
 public:
  TableBackgroundFromLines(std::shared_ptr<Graphics::Geometry> geometry, int colour, int ordinal)
      : TableBackground(colour, ordinal), geometry(std::move(geometry)) {}

  // No part of the cell lies outside the filled area; the tolerance is not used.
  bool Covers(const Math::Rectangle& cell, float tolerance) const override;

  std::shared_ptr<Graphics::Geometry> geometry;
};

}  // namespace Core
