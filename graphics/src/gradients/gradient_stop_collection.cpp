#include "graphics/gradient_stop_collection.h"

#include <iterator>

#include "pixels/pixel_helpers.h"
#include "types/float_math.h"

namespace Graphics {

std::uint32_t GradientStopCollection::GetColor(float t) const {
  if (stops_.empty()) return 0;
  const auto next = stops_.lower_bound(t);
  if (next == stops_.end()) return std::prev(next)->second;  // beyond the last stop: its colour
  if (next->first == t || next == stops_.begin()) return next->second;
  const auto previous = std::prev(next);
  // From 256 at the previous stop down to 1 at the next one.
  const float fraction = (next->first - t) / (next->first - previous->first);
  const std::uint32_t weight = FloatMath::LowByte(FloatMath::RoundHalfEven(fraction * 255.0f)) + 1;
  return LerpPixel(previous->second, next->second, weight);
}

}  // namespace Graphics
