#pragma once
// A found table for the table grid tests of the converters, built from page-space cell rectangles
// (left, top, right, bottom with y up), all in one row item.

#include <memory>

#include "core/analysis/tables/each_side_params_border.h"
#include "core/analysis/tables/row.h"
#include "core/analysis/tables/table.h"

namespace ConverterFixtures {

struct FoundTable {
  std::shared_ptr<Core::Table> table = std::make_shared<Core::Table>(Math::Point(0, 0));
  std::shared_ptr<Core::Row> row = std::make_shared<Core::Row>(Math::Rectangle());

  FoundTable() { table->AddChild(row); }

  Core::Cell& Add(float left, float top, float right, float bottom, std::shared_ptr<Core::CellBorder> border = {},
                  Core::CellBackground background = {}) {
    auto cell = std::make_shared<Core::Cell>(Math::Rectangle(left, top, right, bottom), Core::ElementIds(),
                                             std::move(border), background);
    row->AddChild(cell);
    table->FitToCells();
    return *cell;
  }
};

// A border whose sides tell themselves apart: side s is s + 1 points wide with colour s + 1, and
// side 2 is hidden.
inline std::shared_ptr<Core::CellBorder> NumberedBorder() {
  return std::make_shared<Core::EachSideParamsBorder>(Core::BorderParams{true, 1, 1}, Core::BorderParams{true, 2, 2},
                                                      Core::BorderParams{false, 3, 3}, Core::BorderParams{true, 4, 4});
}

}  // namespace ConverterFixtures
