#include "main/command/settings/zoom_steps.h"

#include <algorithm>
#include <cmath>

namespace Command {

namespace {

// The truncated whole percent, kept inside the steps so that hostile values cannot overflow.
int Whole(float zoom) {
  if (std::isnan(zoom)) return ZoomSteps::kSteps.front();
  const float bounded = std::clamp(zoom, 0.0f, static_cast<float>(ZoomSteps::kSteps.back()) + 1.0f);
  return static_cast<int>(bounded);
}

}  // namespace

float ZoomSteps::In(float zoom) {
  const int whole = Whole(zoom);
  const auto next = std::upper_bound(kSteps.begin(), kSteps.end(), whole);
  return static_cast<float>(next == kSteps.end() ? kSteps.back() : *next);
}

float ZoomSteps::Out(float zoom) {
  const int whole = Whole(zoom);
  const auto first = std::lower_bound(kSteps.begin(), kSteps.end(), whole);
  return static_cast<float>(first == kSteps.begin() ? kSteps.front() : *(first - 1));
}

}  // namespace Command
