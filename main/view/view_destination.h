#pragma once
// A destination to show: the page by 0-based number or by page object, the kind (0 XYZ, 1 Fit,
// 2 FitH, 3 FitV, 4 FitR, 5 FitB, 6 FitBH, 7 FitBV), the zoom factor (0 keeps the view's) and
// the left and top coordinates in page space.

#include <cstdint>
#include <optional>

namespace View {

struct ViewDestination {
  enum Kind : int { kXYZ = 0, kFit, kFitH, kFitV, kFitR, kFitB, kFitBH, kFitBV };
  std::optional<int> pageNumber;
  std::uint32_t pageObject = 0;
  int kind = kXYZ;
  float zoom = 0;
  float left = 0;
  float top = 0;
};

}  // namespace View
