#pragma once
// The whole-percent zoom steps that zooming in and out moves between, and that the status bar's
// zoom menu offers.

#include <array>

namespace Command {

class ZoomSteps {
 public:
  static constexpr std::array<int, 17> kSteps{
      25,  33,  50,  66,  75,   88,   100,  130, 150,
      200, 300, 400, 800, 1600, 2400, 3200, 6400};  // percentages, not command ids

  // The zoom, truncated to a whole percent, moved to the next larger step (the largest stays).
  static float In(float zoom);
  // The same towards the next smaller step (the smallest stays).
  static float Out(float zoom);
};

}  // namespace Command
