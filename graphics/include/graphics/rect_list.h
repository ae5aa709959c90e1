#pragma once
// A list of rectangles with the box around them, as regions hand them out and take them in.
// Nothing is checked on adding: degenerate or overlapping rectangles stay as given.

#include <cstddef>
#include <vector>

#include "graphics/library_allocator.h"
#include "graphics/rect.h"

namespace Graphics {

template <typename T>
class RectList {
 public:
  using Rects = std::vector<Rect<T>, LibraryAllocator<Rect<T>>>;

  // Widens the bound (the first rectangle sets it), then appends.
  void Add(const Rect<T>& rect) {
    bound_ = rects_.empty() ? rect : Rect<T>::Union(bound_, rect);
    rects_.push_back(rect);
  }

  const Rects& GetRects() const { return rects_; }
  std::size_t GetCount() const { return rects_.size(); }
  bool IsEmpty() const { return rects_.empty(); }
  // The box of the rectangles added; all zero while the list is empty.
  const Rect<T>& GetBound() const { return bound_; }

 private:
  Rects rects_;
  Rect<T> bound_;
};

// Rectangles that do not overlap and cover exactly the area of `list`, found by cutting each
// rectangle out of the ones below it in order of top, then left.
RectList<int> RemoveRectListIntersections(const RectList<int>& list);

}  // namespace Graphics
