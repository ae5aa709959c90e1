#include "graphics/gradient_stop_collection.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "pixels/pixel_helpers.h"
#include "types/float_math.h"

namespace Graphics {

namespace {
bool StopBefore(const GradientStopCollection::Stop& a, const GradientStopCollection::Stop& b) {
  return a.position < b.position;
}
}  // namespace

GradientStopCollection::GradientStopCollection(std::vector<Stop> stops) : stops_(std::move(stops)) {
  // Callers mostly give their stops in order already; the stable sort needs a buffer.
  if (!std::is_sorted(stops_.begin(), stops_.end(), StopBefore))
    std::stable_sort(stops_.begin(), stops_.end(), StopBefore);
}

void GradientStopCollection::AddStop(float position, std::uint32_t argb) {
  const Stop stop{position, argb};
  stops_.insert(std::upper_bound(stops_.begin(), stops_.end(), stop, StopBefore), stop);
}

std::uint32_t GradientStopCollection::GetColor(float t) const {
  if (stops_.empty()) return 0;
  const auto next = std::lower_bound(stops_.begin(), stops_.end(), t,
                                     [](const Stop& stop, float position) { return stop.position < position; });
  if (next == stops_.end()) return std::prev(next)->argb;  // beyond the last stop: its colour
  if (next->position == t || next == stops_.begin()) return next->argb;
  const auto previous = std::prev(next);
  // From 256 at the previous stop down to 1 at the next one.
  const float fraction = (next->position - t) / (next->position - previous->position);
  const std::uint32_t weight = FloatMath::LowByte(FloatMath::RoundHalfEven(fraction * 255.0f)) + 1;
  return LerpPixel(previous->argb, next->argb, weight);
}

}  // namespace Graphics
