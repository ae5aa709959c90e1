#pragma once
// Moves the undrawn edge between two neighbouring cells of a row to one common place: onto a drawn
// vertical border of the table that lies in the gap between the two cells' texts when there is
// one, otherwise into the middle of the gap, the middle taken in common by the rows whose gaps
// overlap. Left and right are meant in the page's upright frame (the page turned back by its
// rotation).

#include <memory>
#include <set>
#include <vector>

#include "common/math/matrix.h"
#include "core/analysis/tables/item.h"

namespace Core {

class InvisibleCellBorderAverager {
 public:
  InvisibleCellBorderAverager(std::shared_ptr<Item> table, int rotation);

  // Changes the rectangles of the table's cells in place.
  void Run();

  struct CellInfo {
    Cell* cell = nullptr;
    float left = 0;
    float right = 0;
    // 1: the cell's left side is not drawn; 2: its right side is not.
    int kind = 0;
  };
  struct ByLeft {
    bool operator()(const CellInfo& a, const CellInfo& b) const { return a.left < b.left; }
  };
  // Cells of one vertical extent, by left edge (one per left edge).
  struct BandInfo {
    float top = 0;
    float bottom = 0;
    std::set<CellInfo, ByLeft> cells;
  };
  struct GapInfo {
    Cell* left = nullptr;
    Cell* right = nullptr;
    float start = 0;
    float end = 0;
    bool resolved = false;
    // Shared by the gaps aligned with each other.
    std::shared_ptr<float> position = std::make_shared<float>(0.0f);
  };

 private:
  Math::Rectangle Upright(const Cell& cell) const;
  bool Matches(const Cell& a, const Cell& b) const;
  void Apply(GapInfo& gap) const;

  std::shared_ptr<Item> table_;
  Math::Matrix frame_;
  int leftSide_ = 0;
  int rightSide_ = 2;
  int firstCompared_ = 1;
  int secondCompared_ = 3;
};

}  // namespace Core
