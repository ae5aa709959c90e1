#pragma once
// The stops of a linear or radial gradient: positions with straight 0xAARRGGBB colours, kept
// sorted by position in one array; stops at equal positions stay in the order in which they
// were added. A shading's gradient holds up to a thousand stops, and its brushes share them.

#include <cstdint>
#include <vector>

namespace Graphics {

class GradientStopCollection {
 public:
  struct Stop {
    float position;
    std::uint32_t argb;

    bool operator==(const Stop& other) const = default;
  };

  GradientStopCollection() = default;
  // The stops in position order; equal positions keep the order they have in `stops`.
  explicit GradientStopCollection(std::vector<Stop> stops);

  // A new stop goes after the stops already at its position.
  void AddStop(float position, std::uint32_t argb);
  const std::vector<Stop>& GetStops() const { return stops_; }

  // The straight colour at `t`: a stop's own colour at its position (the first added of equal
  // ones), the blend of the two stops around `t` between them, the first stop's colour below the
  // first stop and the last stop's colour beyond the last. 0 when there are no stops.
  std::uint32_t GetColor(float t) const;

 private:
  std::vector<Stop> stops_;
};

}  // namespace Graphics
