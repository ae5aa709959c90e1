#include "geometry/region_band_merge.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "graphics/graphics_base.h"
#include "graphics/region.h"

namespace Graphics {
namespace {

constexpr int S = Region::EndMark;
constexpr int NoIntervals[] = {S};

// One operand's current band; an operand without bands left has top and bottom S.
struct BandCursor {
  int top = S;
  int bottom = S;
  const int* intervals = NoIntervals;
  std::size_t count = 0;  // intervals of the band
  const int* next = nullptr;

  explicit BandCursor(const int* runs) : top(runs[0]) { Enter(runs + 1); }

  void Next() {
    top = bottom;
    Enter(next);
  }

 private:
  void Enter(const int* p) {
    if (*p == S) {
      top = bottom = S;
      intervals = NoIntervals;
      count = 0;
      return;
    }
    bottom = *p;
    intervals = p + 1;
    const int* end = intervals;
    while (*end != S) end += 2;
    count = static_cast<std::size_t>(end - intervals) / 2;
    next = end + 1;
  }
};

// Cuts the rows of both operands into slabs where neither changes, top to bottom, and hands each
// slab with the interval lists that apply to it (NoIntervals for an operand absent there).
template <typename OnSlab>
void ForEachSlab(BandCursor a, BandCursor b, OnSlab onSlab) {
  while (a.bottom < S || b.bottom < S) {
    const int* la = NoIntervals;
    const int* lb = NoIntervals;
    std::size_t ca = 0;
    std::size_t cb = 0;
    int top;
    int end;
    if (a.top < b.top) {
      top = a.top;
      la = a.intervals;
      ca = a.count;
      if (a.bottom <= b.top) {
        end = a.bottom;
        a.Next();
      } else {
        end = b.top;
        a.top = end;
      }
    } else if (b.top < a.top) {
      top = b.top;
      lb = b.intervals;
      cb = b.count;
      if (b.bottom <= a.top) {
        end = b.bottom;
        b.Next();
      } else {
        end = a.top;
        b.top = end;
      }
    } else {
      top = a.top;
      la = a.intervals;
      lb = b.intervals;
      ca = a.count;
      cb = b.count;
      end = std::min(a.bottom, b.bottom);
      if (a.bottom == end) {
        a.Next();
      } else {
        a.top = end;
      }
      if (b.bottom == end) {
        b.Next();
      } else {
        b.top = end;
      }
    }
    onSlab(top, end, la, ca, lb, cb);
  }
}

// Writes the intervals of one slab kept by the mode, then S; returns the position after S.
// Pieces are coded 1 (first list only), 2 (second only) or 3 (both).
int* MergeIntervals(const int* a, const int* b, int lowCode, int highCode, int* out) {
  int* w = out;
  int aLeft = a[0];
  int aRight = aLeft == S ? S : a[1];
  int bLeft = b[0];
  int bRight = bLeft == S ? S : b[1];
  auto advanceA = [&] {
    a += 2;
    aLeft = a[0];
    aRight = aLeft == S ? S : a[1];
  };
  auto advanceB = [&] {
    b += 2;
    bLeft = b[0];
    bRight = bLeft == S ? S : b[1];
  };
  while (aLeft != S || bLeft != S) {
    int code;
    int from;
    int to;
    if (aLeft < bLeft) {
      code = 1;
      from = aLeft;
      if (aRight <= bLeft) {
        to = aRight;
        advanceA();
      } else {
        to = bLeft;
        aLeft = bLeft;
      }
    } else if (bLeft < aLeft) {
      code = 2;
      from = bLeft;
      if (bRight <= aLeft) {
        to = bRight;
        advanceB();
      } else {
        to = aLeft;
        bLeft = aLeft;
      }
    } else {
      code = 3;
      from = aLeft;
      to = std::min(aRight, bRight);
      if (aRight == to) {
        advanceA();
      } else {
        aLeft = to;
      }
      if (bRight == to) {
        advanceB();
      } else {
        bLeft = to;
      }
    }
    if (code < lowCode || code > highCode || from >= to) continue;
    if (w != out && w[-1] == from) {
      w[-1] = to;  // touches the previous kept piece
    } else {
      *w++ = from;
      *w++ = to;
    }
  }
  *w++ = S;
  return w;
}

}  // namespace

std::vector<int> MergeRegionBands(const int* a, const int* b, CombineMode::Enum mode) {
  int lowCode = 1;
  int highCode = 3;
  switch (mode) {
    case CombineMode::Intersect: lowCode = 3; break;
    case CombineMode::Union: break;
    case CombineMode::Xor: highCode = 2; break;
    default: highCode = 1; break;  // Exclude
  }
  const BandCursor first(a);
  const BandCursor second(b);

  // The output is sized in advance from the slabs, so the merge never reallocates: a slab of
  // m and n intervals yields at most m + n intervals, after at most one gap span.
  std::uint64_t capacity = 2;  // the top and the closing S
  ForEachSlab(first, second, [&](int, int, const int*, std::size_t ca, const int*, std::size_t cb) {
    capacity += 4 + 2 * (static_cast<std::uint64_t>(ca) + cb);
  });
  if (capacity > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) ThrowOutOfMemory();
  std::vector<int> out(static_cast<std::size_t>(capacity));

  int* const base = out.data();
  int* w = base + 1;
  int outTop = std::min(first.top, second.top);
  int previousBottom = S;
  int* previousSpan = nullptr;  // the bottom of the last span kept
  std::size_t previousLength = 0;  // its values after the bottom, S included

  // The span just written at `span` (its bottom, intervals and S) joins the previous one when
  // their intervals match; a leading empty span only moves the top down.
  auto addSpan = [&](int* span) {
    const auto length = static_cast<std::size_t>(w - span - 1);
    if (previousSpan && length == previousLength && std::equal(span + 1, w, previousSpan + 1)) {
      *previousSpan = *span;
      w = span;
    } else if (!previousSpan && length == 1) {
      outTop = *span;
      w = span;
    } else {
      previousSpan = span;
      previousLength = length;
    }
  };

  ForEachSlab(first, second, [&](int top, int end, const int* la, std::size_t, const int* lb, std::size_t) {
    if (previousBottom == S || top > previousBottom) {
      int* gap = w;
      *w++ = top;
      *w++ = S;
      addSpan(gap);
    }
    int* span = w;
    *w++ = end;
    w = MergeIntervals(la, lb, lowCode, highCode, w);
    addSpan(span);
    previousBottom = end;
  });
  base[0] = outTop;
  *w++ = S;
  out.resize(static_cast<std::size_t>(w - base));
  return out;
}

}  // namespace Graphics
