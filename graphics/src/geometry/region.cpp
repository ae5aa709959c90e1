#include "graphics/region.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/error_texts.h"
#include "geometry/region_band_merge.h"
#include "graphics/exception.h"

namespace Graphics {
namespace {

constexpr int S = Region::EndMark;

bool IsDegenerate(const Rect<int>& r) { return r.right <= r.left || r.bottom <= r.top; }

// Keeps a coordinate inside the range a region can hold (S is the end mark).
int Saturate(std::int64_t value, bool& clamped) {
  constexpr std::int64_t low = std::numeric_limits<int>::min();
  constexpr std::int64_t high = S - 1;
  if (value < low || value > high) {
    clamped = true;
    return static_cast<int>(std::clamp(value, low, high));
  }
  return static_cast<int>(value);
}

// The union of rects[begin, end), halving so that each merge is between regions of similar size.
Region UnionOf(const RectList<int>::Rects& rects, std::size_t begin, std::size_t end) {
  if (end - begin == 1) return Region(rects[begin]);
  const std::size_t middle = begin + (end - begin) / 2;
  return Region::Combine(UnionOf(rects, begin, middle), UnionOf(rects, middle, end), CombineMode::Union);
}

}  // namespace

Region::Region(const Rect<int>& rect) {
  Rect<int> r = rect;
  // INT_MAX is the end mark of the runs, so no region reaches past INT_MAX - 1.
  r.right = std::min(r.right, S - 1);
  r.bottom = std::min(r.bottom, S - 1);
  if (!IsDegenerate(r)) bound_ = r;
}

Region::Region(const RectList<int>& list) {
  // Union is associative and the banded form unique, so halving gives the same region as adding
  // the rectangles one by one, in n log n rather than n squared.
  if (!list.IsEmpty()) *this = UnionOf(list.GetRects(), 0, list.GetCount());
}

Region::Region(const int* runs, std::size_t length) {
  if (length <= 2) return;
  std::vector<int> values(runs, runs + length);
  if (values.size() > 6 && values[2] == S) {
    // A leading gap: its bottom becomes the top.
    values.erase(values.begin() + 2);
    values.erase(values.begin());
  }
  if (values.size() > 6 && values[values.size() - 4] == S) {
    values.erase(values.end() - 3, values.end() - 1);  // a trailing gap
  }

  Rect<int> bound(std::numeric_limits<int>::max(), values[0], std::numeric_limits<int>::min(), values[0]);
  bool anyInterval = false;
  std::size_t i = 1;
  while (values[i] != S) {
    bound.bottom = values[i++];
    if (values[i] != S) {
      anyInterval = true;
      bound.left = std::min(bound.left, values[i]);
    }
    for (; values[i] != S; i += 2) bound.right = std::max(bound.right, values[i + 1]);
    ++i;
  }
  if (!anyInterval) return;  // gaps only: nothing is covered
  if (values.size() == 6) {
    bound_ = Rect<int>(values[2], values[0], values[3], values[1]);
    return;
  }
  bound_ = bound;
  auto head = std::shared_ptr<RunHead>(new RunHead());
  head->runs = std::move(values);
  runs_ = std::move(head);
}

Region Region::Combine(const Region& a, const Region& b, CombineMode::Enum mode) {
  const Region* first = &a;
  const Region* second = &b;
  if (mode == CombineMode::ReverseExclude) {
    std::swap(first, second);
    mode = CombineMode::Exclude;
  }
  const bool firstEmpty = first->IsAreaEmpty();
  const bool secondEmpty = second->IsAreaEmpty();
  switch (mode) {
    case CombineMode::Intersect:
      if (firstEmpty || secondEmpty || !Rect<int>::Overlaps(first->bound_, second->bound_)) return Region();
      if (first->IsRect() && second->IsRect()) return Region(Rect<int>::Intersect(first->bound_, second->bound_));
      break;
    case CombineMode::Exclude:
      if (firstEmpty) return Region();
      if (secondEmpty || !Rect<int>::Overlaps(first->bound_, second->bound_)) return *first;
      break;
    case CombineMode::Union:
    case CombineMode::Xor:
      if (firstEmpty) return *second;
      if (secondEmpty) return *first;
      break;
    default: throw Exception(ErrorText::NotImplemented);
  }
  // A rectangle takes part in the six-value form of its bound.
  auto runsOf = [](const Region& region, int(&six)[6]) -> const int* {
    if (region.runs_) return region.runs_->runs.data();
    const Rect<int>& r = region.bound_;
    six[0] = r.top;
    six[1] = r.bottom;
    six[2] = r.left;
    six[3] = r.right;
    six[4] = S;
    six[5] = S;
    return six;
  };
  int sixA[6];
  int sixB[6];
  const std::vector<int> merged = MergeRegionBands(runsOf(*first, sixA), runsOf(*second, sixB), mode);
  return Region(merged.data(), merged.size());
}

RectList<int> Region::GetRects() const {
  RectList<int> list;
  if (!runs_) {
    if (!IsAreaEmpty()) list.Add(bound_);
    return list;
  }
  const std::vector<int>& v = runs_->runs;
  int top = v[0];
  std::size_t i = 1;
  while (v[i] != S) {
    const int bottom = v[i++];
    for (; v[i] != S; i += 2) {
      if (v[i] < v[i + 1] && top < bottom) list.Add(Rect<int>(v[i], top, v[i + 1], bottom));
    }
    ++i;
    top = bottom;
  }
  return list;
}

bool Region::Contains(const Point<int>& point) const {
  if (IsAreaEmpty()) return false;
  if (!(bound_.left <= point.x && point.x <= bound_.right && bound_.top <= point.y && point.y <= bound_.bottom)) {
    return false;
  }
  if (!runs_) return true;
  // Edges count as inside: a point on a band's bottom or an interval's right edge is in it.
  const std::vector<int>& v = runs_->runs;
  int top = v[0];
  std::size_t i = 1;
  while (v[i] != S) {
    const int bottom = v[i++];
    const bool inBand = top <= point.y && point.y <= bottom;
    for (; v[i] != S; i += 2) {
      if (inBand && v[i] <= point.x && point.x <= v[i + 1]) return true;
    }
    ++i;
    top = bottom;
  }
  return false;
}

bool Region::Contains(const Region& other) const { return Combine(other, *this, CombineMode::Exclude).IsAreaEmpty(); }

bool Region::HasIntersection(const Region& other) const {
  return !Combine(other, *this, CombineMode::Intersect).IsAreaEmpty();
}

void Region::Offset(int dx, int dy) {
  bool clamped = false;
  const Rect<int> moved(
      Saturate(std::int64_t{bound_.left} + dx, clamped), Saturate(std::int64_t{bound_.top} + dy, clamped),
      Saturate(std::int64_t{bound_.right} + dx, clamped), Saturate(std::int64_t{bound_.bottom} + dy, clamped));
  if (!runs_) {
    if (clamped) {
      *this = Region(moved);  // may have become degenerate
    } else {
      bound_ = moved;
    }
    return;
  }
  // Copies share the old array, so the moved runs go into a new one.
  std::vector<int> values = runs_->runs;
  values[0] = Saturate(std::int64_t{values[0]} + dy, clamped);
  for (std::size_t i = 1; values[i] != S; ++i) {
    values[i] = Saturate(std::int64_t{values[i]} + dy, clamped);
    for (++i; values[i] != S; ++i) values[i] = Saturate(std::int64_t{values[i]} + dx, clamped);
  }
  if (!clamped) {
    auto head = std::shared_ptr<RunHead>(new RunHead());
    head->runs = std::move(values);
    runs_ = std::move(head);
    bound_ = moved;
    return;
  }
  // Pressed against the end of the range, bands and intervals may have collapsed or met: the
  // moved rectangles are joined afresh.
  Region pressed;
  auto head = std::shared_ptr<RunHead>(new RunHead());
  head->runs = std::move(values);
  pressed.runs_ = std::move(head);
  *this = Region(pressed.GetRects());
}

}  // namespace Graphics
