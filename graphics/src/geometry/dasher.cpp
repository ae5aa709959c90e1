#include "geometry/dasher.h"

#include <cmath>
#include <utility>

#include "base/error_texts.h"
#include "geometry/flattener.h"
#include "graphics/exception.h"
#include "types/float_math.h"

namespace Graphics {

namespace {
// Lengths within this of an entry's end count as reaching it.
constexpr float kSlack = 0.00001f;
}  // namespace

Dasher::Dasher(float tolerance, const std::vector<float>& dashes, float dashOffset,
               std::shared_ptr<GeometrySink> target)
    : tolerance_(tolerance), dashOffset_(std::isfinite(dashOffset) ? dashOffset : 0.0f), target_(std::move(target)) {
  float sum = 0;
  pattern_.reserve(dashes.size());
  for (float entry : dashes) {
    if (!(entry >= 0.0f) || !std::isfinite(entry)) continue;
    pattern_.push_back(entry);
    sum += entry;
  }
  if (!(sum > 0.0f) || sum < tolerance_ || !std::isfinite(sum)) throw Exception(ErrorText::PatternHasZeroLength);
  period_ = 2.0f * sum;
  ResetPhase();
}

void Dasher::ResetPhase() {
  entry_ = 0;
  consumed_ = dashOffset_;
  gap_ = false;
  zeroShown_ = false;
  NormalizePhase();
}

void Dasher::NormalizePhase() {
  if (consumed_ >= period_) {
    consumed_ = FloatMath::Fmod(consumed_, period_);
  } else if (consumed_ < 0.0f) {
    float c = -consumed_;
    if (period_ < c) c = FloatMath::Fmod(c, period_);
    consumed_ = period_ - c;
  }
  const std::size_t count = pattern_.size();
  // At most two rounds of the pattern: the phase is below the period here (2 x the sum).
  for (std::size_t guard = 0; guard < 4 * count + 2 && consumed_ - kSlack >= pattern_[entry_]; ++guard) {
    gap_ = !gap_;
    consumed_ -= pattern_[entry_];
    entry_ = (entry_ + 1) % count;
  }
  if (pattern_[entry_] == 0.0f && !zeroShown_) {
    // An empty dash is shown once, as a dot.
    zeroShown_ = true;
  } else if (consumed_ + kSlack > pattern_[entry_]) {
    gap_ = !gap_;
    consumed_ -= pattern_[entry_];
    entry_ = (entry_ + 1) % count;
    zeroShown_ = false;
  }
}

void Dasher::BeginFigure(const Point<float>& start) {
  ResetPhase();
  penDown_ = !gap_;
  if (penDown_) target_->BeginFigure(start);
  start_ = start;
  current_ = start;
}

void Dasher::EndFigure() {
  if (penDown_) target_->EndFigure();
  penDown_ = false;
}

void Dasher::EndFigureClose() {
  DashLine(start_);
  EndFigure();
}

void Dasher::LineTo(const Point<float>& point) { DashLine(point); }

void Dasher::CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) {
  Flattener flattener;
  flattener.Start(current_, control1, control2, end, tolerance_);
  Point<float> p;
  while (flattener.Next(&p)) DashLine(p);
  DashLine(end);
}

void Dasher::DashLine(const Point<float>& to) {
  if (to == current_) return;
  Point<float> k = current_;
  for (;;) {
    if (pieces_ >= kMaxPieces) {
      // Past the limit the rest of the stroke is one solid dash.
      if (!penDown_) target_->BeginFigure(k);
      target_->LineTo(to);
      penDown_ = true;
      current_ = to;
      return;
    }
    const float dx = to.x - k.x;
    const float dy = to.y - k.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float rest = pattern_[entry_] - consumed_;
    if (length <= rest) {
      EmitPiece(k, to);
      consumed_ += length;
      NormalizePhase();
      current_ = to;
      return;
    }
    const float t = rest / length;
    const Point<float> e(k.x + dx * t, k.y + dy * t);
    EmitPiece(k, e);
    consumed_ += rest;
    NormalizePhase();
    k = e;
  }
}

void Dasher::EmitPiece(const Point<float>& from, const Point<float>& to) {
  ++pieces_;
  if (!gap_) {
    if (!penDown_) target_->BeginFigure(from);
    target_->LineTo(to);
  } else if (penDown_) {
    target_->EndFigure();
  }
  penDown_ = !gap_;
}

}  // namespace Graphics
