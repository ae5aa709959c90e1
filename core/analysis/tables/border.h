#pragma once
// One drawn stretch of a ruling line: who draws it (the ordinal of its wrapper, 0 for an invisible
// filler), how it looks, on which line (x of a vertical border, y of a horizontal one) and over
// which range along it (start <= end).

#include "core/analysis/tables/border_params.h"

namespace Core {

struct Border {
  int ordinal = 0;
  BorderParams params;
  float position = 0;
  float start = 0;
  float end = 0;
};

// Vertical borders: left to right, then upward along the line.
struct VerticalBorderLess {
  bool operator()(const Border& a, const Border& b) const {
    return a.position != b.position ? a.position < b.position : a.start < b.start;
  }
};

// Horizontal borders: top of the page first, then left to right.
struct HorizontalBorderLess {
  bool operator()(const Border& a, const Border& b) const {
    return a.position != b.position ? a.position > b.position : a.start < b.start;
  }
};

}  // namespace Core
