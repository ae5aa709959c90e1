#pragma once
// The border of a cell from its four sides: one record when they all look the same, else one per
// side.

#include <memory>

#include "core/analysis/tables/cell_border.h"

namespace Core {

std::shared_ptr<CellBorder> MakeCellBorder(const BorderParams& left, const BorderParams& top, const BorderParams& right,
                                           const BorderParams& bottom);

}  // namespace Core
