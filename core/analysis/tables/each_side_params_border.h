#pragma once
// A cell border with a record per side, in side order (left, top, right, bottom). A side outside
// 0 to 3 is hidden, black and 0 wide, and its record is the left side's.

#include <array>

#include "core/analysis/tables/cell_border.h"

namespace Core {

class EachSideParamsBorder : public CellBorder {
 public:
  // Four hidden sides.
  EachSideParamsBorder() = default;
  EachSideParamsBorder(const BorderParams& left, const BorderParams& top, const BorderParams& right,
                       const BorderParams& bottom)
      : sides_{left, top, right, bottom} {}

  bool IsVisible(int side) const override { return IsSide(side) && sides_[side].visible; }
  int GetColour(int side) const override { return IsSide(side) ? sides_[side].colour : 0; }
  float GetWidth(int side) const override { return IsSide(side) ? sides_[side].width : 0.0f; }
  const BorderParams* GetParams(int side) const override { return &sides_[IsSide(side) ? side : 0]; }

 private:
  static bool IsSide(int side) { return side >= 0 && side < 4; }

  std::array<BorderParams, 4> sides_{};
};

}  // namespace Core
