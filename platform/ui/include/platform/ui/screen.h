#pragma once
// The screens: their rectangles in desktop pixels and their resolution.

#include <vector>

#include "common/math/integer_polygon.h"
#include "common/math/win_rect.h"

namespace Platform::Ui {

struct Screen {
  Math::RECT bounds;
  Math::RECT workArea;  // without task bars and panels
  int dpi = 96;

  static Screen Primary();
  // The screen that holds `point`, the primary one when none does.
  static Screen At(Math::IntegerPoint point);
  static std::vector<Screen> All();
};

}  // namespace Platform::Ui
