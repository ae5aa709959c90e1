#pragma once
// The point lists a wrapped drawing puts on the line grid: a segment's two ends, each with the side
// toward the other end; a lone point with no side; a rectangle's corners with the sides of its edges.

#include <vector>

#include "core/analysis/tables/table_grid.h"

namespace Core {

class VectorImageWrapper;

void CollectGridPoints(const VectorImageWrapper& wrapper, std::vector<GridPointList>& lists);

}  // namespace Core
