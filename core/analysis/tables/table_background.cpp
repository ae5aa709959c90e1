/*
 * Picks a cell's background by taking the first covering candidate, so in a newest-first list
 * later paint wins.
 */
#include "core/analysis/tables/table_background.h"

namespace Core {

CellBackground LookUpBackground(const TableBackgrounds& backgrounds, const Math::Rectangle& cell) {
  for (const auto& candidate : backgrounds) {
    if (candidate->Covers(cell, kBackgroundTolerance)) {
      return {true, static_cast<std::uint32_t>(candidate->colour), candidate->ordinal};
    }
  }
  return {};
}

}  // namespace Core
