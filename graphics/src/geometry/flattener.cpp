/*
 * Steps along a cubic by forward differencing, with a step that adapts to the local curvature.
 * Start sets up the differences and the first step; each Next moves one step on, then halves or
 * doubles the following one. Next yields only points between the ends, so the caller adds the
 * curve's end itself.
 */
#include "geometry/flattener.h"

#include "types/float_math.h"

namespace Graphics {

using FloatMath::Abs;
using FloatMath::Epsilon;

namespace {
// The smallest parameter step: 1 / kMaxChords.
constexpr float kMinStep = 1.0f / static_cast<float>(Flattener::kMaxChords);
}  // namespace

void Flattener::Start(const Point<float>& p0, const Point<float>& p1, const Point<float>& p2, const Point<float>& p3,
                      float tolerance) {
  tolerance_ = tolerance < Epsilon ? Epsilon : tolerance;
  threshold_ = 6.0f * tolerance_;
  p_ = {p0.x, p0.y};
  d1_ = {p3.x - p0.x, p3.y - p0.y};
  // The second derivatives at the start and at the end.
  d2_ = {6.0f * (p0.x - 2.0f * p1.x + p2.x), 6.0f * (p0.y - 2.0f * p1.y + p2.y)};
  d2n_ = {6.0f * (p1.x - 2.0f * p2.x + p3.x), 6.0f * (p1.y - 2.0f * p2.y + p3.y)};
  stepsLeft_ = 1;
  step_ = 1.0f;

  while (threshold_ < Abs(d2_.x) || threshold_ < Abs(d2_.y) || threshold_ < Abs(d2n_.x) || threshold_ < Abs(d2n_.y)) {
    // Infinite differences never meet the threshold, so the smallest step ends the loop.
    if (!(step_ > kMinStep)) break;
    Halve();
  }
}

bool Flattener::Next(Point<float>* out) {
  if (stepsLeft_ <= 1) return false;
  --stepsLeft_;
  p_ = {p_.x + d1_.x, p_.y + d1_.y};
  d1_ = {d1_.x + d2n_.x, d1_.y + d2n_.y};
  // The third difference of a cubic is constant.
  const Vec next{2.0f * d2n_.x - d2_.x, 2.0f * d2n_.y - d2_.y};
  d2_ = d2n_;
  d2n_ = next;
  *out = Point<float>(p_.x, p_.y);

  if (step_ > kMinStep && (Abs(d2n_.x) > threshold_ || Abs(d2n_.y) > threshold_)) {
    Halve();
  } else {
    while (CanDouble()) Double();
  }
  return true;
}

void Flattener::Halve() {
  stepsLeft_ *= 2;
  // The order matters: d2n_ needs the old d2_, and d1_ the new d2n_. If all three are 8, d1_
  // becomes 3 and the others 2, and the two steps, 3 and 3 + 2, still cover 8.
  d2n_ = {(d2n_.x + d2_.x) * 0.125f, (d2n_.y + d2_.y) * 0.125f};
  d1_ = {(d1_.x - d2n_.x) * 0.5f, (d1_.y - d2n_.y) * 0.5f};
  d2_ = {d2_.x * 0.25f, d2_.y * 0.25f};
  step_ *= 0.5f;
}

bool Flattener::CanDouble() const {
  // After doubling the second differences grow fourfold and must still pass the threshold:
  // 6 / 4 = 1.5.
  const float limit = 1.5f * tolerance_;
  // An odd count cannot be paired into longer steps that land on the end; this also stops doubling
  // at the last step.
  if (stepsLeft_ % 2 != 0) return false;
  return Abs(d2_.x) <= limit && Abs(d2_.y) <= limit && Abs(2.0f * d2n_.x - d2_.x) <= limit &&
         Abs(2.0f * d2n_.y - d2_.y) <= limit;
}

void Flattener::Double() {
  stepsLeft_ /= 2;
  d1_ = {2.0f * d1_.x + d2n_.x, 2.0f * d1_.y + d2n_.y};
  d2n_ = {4.0f * (2.0f * d2n_.x - d2_.x), 4.0f * (2.0f * d2n_.y - d2_.y)};
  d2_ = {4.0f * d2_.x, 4.0f * d2_.y};
  step_ *= 2.0f;
}

}  // namespace Graphics
