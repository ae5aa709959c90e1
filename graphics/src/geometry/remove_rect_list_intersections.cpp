#include <algorithm>
#include <list>
#include <memory_resource>
#include <vector>

#include "graphics/rect_list.h"

namespace Graphics {
namespace {

bool TopThenLeft(const Rect<int>& a, const Rect<int>& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; }

}  // namespace

RectList<int> RemoveRectListIntersections(const RectList<int>& list) {
  // The working list takes its nodes from a pool: rectangles are cut and re-inserted many times.
  std::pmr::unsynchronized_pool_resource pool;
  std::vector<Rect<int>> sorted;
  for (const Rect<int>& rect : list.GetRects()) {
    // A reversed rectangle covers nothing; it would otherwise come out as a negative area.
    if (rect.left <= rect.right && rect.top <= rect.bottom) sorted.push_back(rect);
  }
  std::stable_sort(sorted.begin(), sorted.end(), TopThenLeft);
  std::pmr::list<Rect<int>> work(sorted.begin(), sorted.end(), &pool);

  RectList<int> out;
  std::vector<Rect<int>> parts;
  while (!work.empty()) {
    const Rect<int> r = work.front();
    work.pop_front();
    // Everything left starts at or below r's top, so only the parts left of, right of and below
    // r are kept; they may overlap one another and are separated in later rounds.
    parts.clear();
    for (auto d = work.begin(); d != work.end() && d->top < r.bottom;) {
      if (!(d->left < r.right && r.left < d->right)) {
        ++d;
        continue;
      }
      if (d->left < r.left) parts.emplace_back(d->left, d->top, r.left, d->bottom);
      if (r.right < d->right) parts.emplace_back(r.right, d->top, d->right, d->bottom);
      if (r.bottom < d->bottom) parts.emplace_back(d->left, r.bottom, d->right, d->bottom);
      d = work.erase(d);
    }
    std::stable_sort(parts.begin(), parts.end(), TopThenLeft);
    // Parts go after the rectangles already there with the same top and left.
    auto at = work.begin();
    for (const Rect<int>& part : parts) {
      while (at != work.end() && !TopThenLeft(part, *at)) ++at;
      work.insert(at, part);
    }
    if (r.left != r.right && r.top != r.bottom) out.Add(r);
  }
  return out;
}

}  // namespace Graphics
