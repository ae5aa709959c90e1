#pragma once
// A cell border whose four sides look the same: one record answers for every side.

#include "core/analysis/tables/cell_border.h"

namespace Core {

class OneParamBorder : public CellBorder {
 public:
  explicit OneParamBorder(const BorderParams& params) : params_(params) {}

  bool IsVisible(int /*side*/) const override { return params_.visible; }
  int GetColour(int /*side*/) const override { return params_.colour; }
  float GetWidth(int /*side*/) const override { return params_.width; }
  const BorderParams* GetParams(int /*side*/) const override { return &params_; }

 private:
  BorderParams params_;
};

}  // namespace Core
