#pragma once
// The border of a cell, side by side: 0 left, 1 top, 2 right, 3 bottom. Cells share borders and
// release them through this base.

#include "core/analysis/tables/border_params.h"

namespace Core {

class CellBorder {
 public:
  virtual ~CellBorder() = default;

  virtual bool IsVisible(int side) const = 0;
  virtual int GetColour(int side) const = 0;
  virtual float GetWidth(int side) const = 0;
  virtual const BorderParams* GetParams(int side) const = 0;
};

}  // namespace Core
