#include "geometry/stroke_pen.h"

#include <cmath>
#include <utility>

#include "geometry/curve_culler.h"
#include "types/float_math.h"

namespace Graphics {

namespace {

using P = Point<float>;

constexpr float kPi = 3.1415927f;
// Round joins and caps use at least this angle per chord, so that a full circle never takes more
// than 1024 chords however wide the pen is against the tolerance.
constexpr float kMinArcStep = kPi / 512.0f;
// Segments this short in both axes are not drawn.
constexpr float kMinSegment = 0.001f;

P Add(const P& a, const P& b) { return P(a.x + b.x, a.y + b.y); }
P Sub(const P& a, const P& b) { return P(a.x - b.x, a.y - b.y); }
P Mul(const P& a, float s) { return P(a.x * s, a.y * s); }
float Cross(const P& a, const P& b) { return a.x * b.y - a.y * b.x; }
float Length(const P& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// Turned by +90 degrees.
P Turn(const P& v) { return P(-v.y, v.x); }

P ScaleTo(const P& v, float length) {
  const float l = Length(v);
  if (l == 0.0f) return P();
  return Mul(v, length / l);
}

void Append(std::vector<P>& side, const P& p) {
  if (side.empty() || side.back() != p) side.push_back(p);
}

}  // namespace

Pen::Pen(float tolerance, float width, LineCap::Enum cap, LineJoin::Enum join, float miterLimit,
         std::shared_ptr<GeometrySink> target, const Rect<float>& visible)
    : tolerance_(tolerance),
      halfWidth_(FloatMath::Abs(width) * 0.5f),
      inert_(!std::isfinite(halfWidth_)),
      cap_(cap),
      join_(join),
      miterLimit_(miterLimit),
      target_(std::move(target)),
      visible_(visible) {
  // The chord angle that keeps a circle of radius h within an eighth of the tolerance.
  const float ratio = halfWidth_ / (halfWidth_ + tolerance_ * 0.125f);
  arcStep_ = 4.0f * static_cast<float>(std::acos(static_cast<double>(ratio)));
  if (!(arcStep_ >= kMinArcStep)) arcStep_ = kMinArcStep;
}

void Pen::BeginFigure(const P& start) {
  start_ = start;
  current_ = start;
  previous_ = start;
  second_ = start;
  hasSides_ = false;
  left_.clear();
  right_.clear();
}

void Pen::LineTo(const P& point) {
  if (point != current_) AddSegment(point, true);
}

void Pen::CurveTo(const P& control1, const P& control2, const P& end) {
  // The first chord that is drawn meets the segment before the curve with a join; the chords
  // inside the curve are not joined.
  bool join = true;
  const auto line = [&](const P& p) {
    if (AddSegment(p, join)) join = false;
  };
  CurveCuller::Run(current_, control1, control2, end, tolerance_, visible_, line,
                   [&](const P& to, float) { line(to); });
}

bool Pen::AddSegment(const P& to, bool withJoin) {
  const P k = current_;
  if (FloatMath::Abs(k.x - to.x) <= kMinSegment && FloatMath::Abs(k.y - to.y) <= kMinSegment) return false;
  const P n = ScaleTo(Turn(Sub(to, k)), halfWidth_);
  if (!hasSides_) {
    hasSides_ = true;
    left_.clear();
    right_.clear();
    left_.push_back(Add(k, n));
    right_.push_back(Sub(k, n));
    second_ = to;
  } else {
    if (withJoin) {
      // The join goes on the outer side of the turn only.
      const float turn = Cross(Sub(k, previous_), Sub(to, k));
      if (turn < 0.0f) {
        AddJoin(left_, k, to, previous_);
      } else if (turn > 0.0f) {
        AddJoin(right_, k, previous_, to);
      }
    }
    Append(left_, Add(k, n));
    Append(right_, Sub(k, n));
  }
  Append(left_, Add(to, n));
  Append(right_, Sub(to, n));
  previous_ = k;
  current_ = to;
  return true;
}

void Pen::AddJoin(Side& side, const P& vertex, const P& a, const P& b) {
  // uA is the offset of the side along the segment at `a`, uB along the segment at `b`.
  const P ua = ScaleTo(Turn(Sub(a, vertex)), halfWidth_);
  const P ub = ScaleTo(Turn(Sub(vertex, b)), halfWidth_);
  switch (join_) {
    case LineJoin::Miter: AddMiter(side, vertex, a, b, ua, ub); break;
    case LineJoin::Round: AddArc(side, vertex, ua, ub); break;
    default:
      // A bevel: the side runs straight from one offset end to the next.
      break;
  }
}

void Pen::AddMiter(Side& side, const P& vertex, const P& a, const P& b, const P& ua, const P& ub) {
  // The crossing of the offset line through a + uA (along vertex - a) with the offset line
  // through vertex + uB (along b - vertex).
  const P w = Sub(vertex, a);
  const P v = Sub(b, vertex);
  const float k = Cross(w, v);
  if (k == 0.0f) return;
  const P miter = Add(Add(a, ua), Mul(w, 1.0f + Cross(Sub(ub, ua), v) / k));
  // Strict: a miter exactly at the limit is bevelled.
  if (miterLimit_ > Length(Sub(miter, vertex)) / halfWidth_) Append(side, miter);
}

void Pen::AddArc(Side& side, const P& vertex, const P& ua, const P& ub) {
  const float a = FloatMath::Atan2(ua.y, ua.x);
  float b = FloatMath::Atan2(ub.y, ub.x);
  if (b < a) b += FloatMath::TwoPi;
  // The outer side of a turn spans less than half a circle; more is a turn too slight for the
  // two angles to come out in order, which would wind a whole circle the wrong way round.
  if (b - a > kPi) return;
  const float chords = (b - a) / arcStep_;
  if (!(chords >= 1.0f)) return;
  const auto count = static_cast<std::int32_t>(chords);
  const float step = (b - a) / static_cast<float>(count);
  const float h = halfWidth_;
  Append(side, Add(vertex, P(h * FloatMath::Cos(a), h * FloatMath::Sin(a))));
  for (std::int32_t i = 1; i <= count; ++i) {
    const float angle = a + static_cast<float>(i) * step;
    Append(side, Add(vertex, P(h * FloatMath::Cos(angle), h * FloatMath::Sin(angle))));
  }
}

void Pen::MakeCap(const P& end, const P& neighbour) {
  capPoints_.clear();
  const P u = ScaleTo(Sub(end, neighbour), halfWidth_);
  const P side(u.y, -u.x);
  switch (cap_) {
    case LineCap::Round: {
      // A half circle from end + side through end + u to end - side.
      const float chords = kPi / arcStep_;
      const std::int32_t steps = chords >= 2.0f ? static_cast<std::int32_t>(chords) : 2;
      const float a0 = FloatMath::Atan2(side.y, side.x);
      const float h = halfWidth_;
      capPoints_.push_back(Add(end, side));
      for (std::int32_t i = 1; i <= steps; ++i) {
        const float angle = a0 + static_cast<float>(i) * kPi / static_cast<float>(steps);
        capPoints_.push_back(Add(end, P(h * FloatMath::Cos(angle), h * FloatMath::Sin(angle))));
      }
      break;
    }
    case LineCap::Square:
      capPoints_.push_back(Add(Add(end, u), side));
      capPoints_.push_back(Sub(Add(end, u), side));
      break;
    default: break;
  }
}

void Pen::EndFigure() {
  if (inert_) return;
  if (hasSides_) {
    EmitOpenOutline();
  } else if (cap_ == LineCap::Round) {
    // A figure that drew nothing is a dot: the two half circles of the caps around its point.
    const P k = current_;
    MakeCap(k, Sub(k, P(0.0f, 1.0f)));
    for (std::size_t i = capPoints_.size(); i-- > 0;) Emit(capPoints_[i]);
    MakeCap(k, Add(k, P(0.0f, 1.0f)));
    for (std::size_t i = capPoints_.size(); i-- > 0;) Emit(capPoints_[i]);
    target_->EndFigureClose();
    emitting_ = false;
  }
  hasSides_ = false;
}

void Pen::EndFigureClose() {
  if (inert_) return;
  if (!hasSides_) {
    EndFigure();
    return;
  }
  LineTo(start_);
  // The join where the figure closes, between the last segment and the first.
  const float turn = Cross(Sub(start_, previous_), Sub(second_, start_));
  if (turn < 0.0f) {
    AddJoin(left_, start_, second_, previous_);
  } else if (turn > 0.0f) {
    AddJoin(right_, start_, previous_, second_);
  }
  EmitRing(left_, false);
  EmitRing(right_, true);
  hasSides_ = false;
}

void Pen::EmitOpenOutline() {
  // The end cap backwards, the right side from the end back to the start, the start cap, the
  // left side from the start to the end.
  MakeCap(current_, previous_);
  for (std::size_t i = capPoints_.size(); i-- > 0;) Emit(capPoints_[i]);
  for (std::size_t i = right_.size(); i-- > 0;) Emit(right_[i]);
  MakeCap(start_, second_);
  for (std::size_t i = capPoints_.size(); i-- > 0;) Emit(capPoints_[i]);
  for (const P& p : left_) Emit(p);
  target_->EndFigureClose();
  emitting_ = false;
}

void Pen::EmitRing(const Side& side, bool reversed) {
  if (reversed) {
    for (std::size_t i = side.size(); i-- > 0;) Emit(side[i]);
  } else {
    for (const P& p : side) Emit(p);
  }
  target_->EndFigureClose();
  emitting_ = false;
}

void Pen::Emit(const P& point) {
  if (!emitting_) {
    target_->BeginFigure(point);
    emitting_ = true;
  } else if (point != lastEmitted_) {
    target_->LineTo(point);
  }
  lastEmitted_ = point;
}

}  // namespace Graphics
