#pragma once
// The stops of a linear or radial gradient: positions with straight 0xAARRGGBB colours, kept
// sorted by position; stops at equal positions stay in the order in which they were added.

#include <cstdint>
#include <map>

namespace Graphics {

class GradientStopCollection {
 public:
  GradientStopCollection() = default;

  // A new stop goes after the stops already at its position.
  void AddStop(float position, std::uint32_t argb) { stops_.emplace(position, argb); }
  const std::multimap<float, std::uint32_t>& GetStops() const { return stops_; }

  // The straight colour at `t`: a stop's own colour at its position (the first added of equal
  // ones), the blend of the two stops around `t` between them, the first stop's colour below the
  // first stop and the last stop's colour beyond the last. 0 when there are no stops.
  std::uint32_t GetColor(float t) const;

 private:
  std::multimap<float, std::uint32_t> stops_;
};

}  // namespace Graphics
