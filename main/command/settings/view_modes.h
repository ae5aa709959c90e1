#pragma once
// The page layouts and fittings of a document view, and its zoom bounds.

namespace PageManager {

enum Layout : int { kSingle = 0, kContinuous = 1, kFacing = 2, kFacingContinuous = 3, kFlipper = 4 };
// Only 1, 2 and 4 are fittings; 0 is a free zoom.
enum Fitting : int { kNone = 0, kActualSize = 1, kFitWidth = 2, kFitPage = 4 };

inline constexpr float kMinZoom = 25.0f;
inline constexpr float kMaxZoom = 6400.0f;

}  // namespace PageManager
