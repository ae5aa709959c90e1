#pragma once
// Where a change is shown after undo or redo: a page of the page list (or a code for headers and
// footers) and a point in that page's space.

#include "common/math/point.h"

namespace Core {

struct ActionLocation {
  // No page to show.
  static constexpr int kNoPage = -1;
  // A header or footer shown on every page, on the odd-indexed pages, on the even-indexed pages.
  static constexpr int kEveryPage = -3;
  static constexpr int kOddPages = -4;
  static constexpr int kEvenPages = -5;
  // Show the page, no particular point.
  static constexpr float kNoPointCoordinate = -9999.0f;
  static Math::Point NoPoint() { return Math::Point(kNoPointCoordinate, kNoPointCoordinate); }

  int page = kNoPage;
  Math::Point point = NoPoint();

  bool HasPoint() const { return point.x != kNoPointCoordinate || point.y != kNoPointCoordinate; }
};

}  // namespace Core
