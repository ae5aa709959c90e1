#include "geometry/dasher.h"

#include <cmath>
#include <utility>

#include "base/error_texts.h"
#include "graphics/exception.h"
#include "types/float_math.h"

namespace Graphics {

namespace {
// Lengths within this of an entry's end count as reaching it.
constexpr float kSlack = 0.00001f;
}  // namespace

Dasher::Dasher(float tolerance, const std::vector<float>& dashes, float dashOffset,
               std::shared_ptr<GeometrySink> target, const Rect<float>& visible)
    : tolerance_(tolerance),
      dashOffset_(std::isfinite(dashOffset) ? dashOffset : 0.0f),
      target_(std::move(target)),
      visible_(visible) {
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

std::optional<float> Dasher::SolidShare(float tolerance, const std::vector<float>& dashes) {
  float sum = 0;
  float on = 0;
  std::size_t kept = 0;
  for (float entry : dashes) {
    if (!(entry >= 0.0f) || !std::isfinite(entry)) continue;
    sum += entry;
    if (kept++ % 2 == 0) on += entry;
  }
  if (!(sum > 0.0f) || !(sum < tolerance)) return std::nullopt;
  // An odd count alternates the roles of its entries from one round to the next: half is dash.
  return kept % 2 != 0 ? 0.5f : on / sum;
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
  CurveCuller::Run(
      current_, control1, control2, end, tolerance_, visible_, [this](const Point<float>& p) { DashLine(p); },
      [this](const Point<float>& to, float length) { SkipTo(to, length); });
}

void Dasher::SkipTo(const Point<float>& to, float length) {
  // Also a piece that returns to where it began moves the pattern on.
  if (penDown_) target_->EndFigure();
  penDown_ = false;
  if (std::isfinite(length)) {
    consumed_ += length;
    NormalizePhase();
  }
  current_ = to;
  if (!gap_) {
    target_->BeginFigure(to);
    penDown_ = true;
  }
}

void Dasher::DashLine(const Point<float>& to) {
  if (to == current_) return;
  // The parameters of the segment current_ -> to where it is inside `visible` (Liang-Barsky),
  // computed in double so that far-away points keep their precision.
  const Point<float> from = current_;
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  double t0 = 0.0;
  double t1 = 1.0;
  const auto clip = [&](double p, double q) {
    // p t <= q must hold inside.
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
      if (t > t0) t0 = t;
    } else if (t < t1) {
      t1 = t;
    }
    return t0 <= t1;
  };
  const bool inside = clip(-dx, static_cast<double>(from.x) - visible_.left) &&
                      clip(dx, static_cast<double>(visible_.right) - from.x) &&
                      clip(-dy, static_cast<double>(from.y) - visible_.top) &&
                      clip(dy, static_cast<double>(visible_.bottom) - from.y);
  // A segment with coordinates that are not numbers is dashed as it is.
  if (std::isnan(dx) || std::isnan(dy) || std::isnan(t0) || std::isnan(t1)) {
    DashVisible(to);
    return;
  }
  const double length = std::sqrt(dx * dx + dy * dy);
  const auto at = [&](double t) {
    return Point<float>(static_cast<float>(from.x + t * dx), static_cast<float>(from.y + t * dy));
  };
  if (!inside) {
    SkipTo(to, static_cast<float>(length));
    return;
  }
  if (t0 > 0.0) SkipTo(at(t0), static_cast<float>(t0 * length));
  DashVisible(t1 < 1.0 ? at(t1) : to);
  if (t1 < 1.0) SkipTo(to, static_cast<float>((1.0 - t1) * length));
}

void Dasher::DashVisible(const Point<float>& to) {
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
