#pragma once
// The colour lookup that the gradient painters share: a stop collection sampled at a position and
// premultiplied by its own alpha.

#include <cstdint>
#include <memory>
#include <utility>

#include "graphics/gradient_stop_collection.h"

namespace Graphics {

class GradientSampler {
 public:
  explicit GradientSampler(std::shared_ptr<GradientStopCollection> stops) : stops_(std::move(stops)) {}

  // The straight colour at t; 0 without a collection.
  std::uint32_t GetColor(float t) const { return stops_ ? stops_->GetColor(t) : 0u; }
  // Red, green and blue times (alpha + 1), shifted right by 8; alpha kept.
  std::uint32_t GetPremultipliedColor(float t) const;

 private:
  std::shared_ptr<GradientStopCollection> stops_;
};

}  // namespace Graphics
