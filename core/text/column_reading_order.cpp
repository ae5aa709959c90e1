#include "core/text/column_reading_order.h"

#include <algorithm>
#include <utility>

namespace Core {

namespace {

// A gap narrower than this parts no columns: it is a space between words.
constexpr float kGutter = 6.0f;

struct Span {
  float low = 0, high = 0;
};

Span Across(const Math::Rectangle& box, bool vertical) {
  return vertical ? Span{box.left, box.right} : Span{box.bottom, box.top};
}

// The blocks parted by the gaps of their spans along one axis, lowest first: for a vertical cut
// left to right, for a horizontal one bottom to top. One part when there is no gap.
std::vector<std::vector<std::size_t>> Parts(const std::vector<Math::Rectangle>& boxes,
                                            const std::vector<std::size_t>& set, bool vertical) {
  std::vector<std::size_t> sorted = set;
  std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
    return Across(boxes[a], vertical).low < Across(boxes[b], vertical).low;
  });
  std::vector<std::vector<std::size_t>> parts;
  float reach = 0;
  for (const std::size_t index : sorted) {
    const Span span = Across(boxes[index], vertical);
    if (parts.empty() || span.low > reach + kGutter) parts.emplace_back();
    reach = parts.back().size() == 0 ? span.high : std::max(reach, span.high);
    parts.back().push_back(index);
  }
  // Each part in the order given.
  for (auto& part : parts) std::sort(part.begin(), part.end());
  return parts;
}

// The x of each gutter of the set, as the ends of the gaps between its columns.
std::vector<Span> Gutters(const std::vector<Math::Rectangle>& boxes, const std::vector<std::size_t>& set) {
  std::vector<Span> gutters;
  const auto columns = Parts(boxes, set, true);
  for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
    float right = boxes[columns[i].front()].right;
    for (const std::size_t index : columns[i]) right = std::max(right, boxes[index].right);
    float left = boxes[columns[i + 1].front()].left;
    for (const std::size_t index : columns[i + 1]) left = std::min(left, boxes[index].left);
    gutters.push_back({right, left});
  }
  return gutters;
}

bool ShareGutter(const std::vector<Span>& a, const std::vector<Span>& b) {
  for (const Span& x : a)
    for (const Span& y : b)
      if (std::max(x.low, y.low) < std::min(x.high, y.high)) return true;
  return false;
}

void Order(const std::vector<Math::Rectangle>& boxes, const std::vector<std::size_t>& set,
           std::vector<std::size_t>& out, int depth) {
  if (set.size() < 2 || depth > 64) {
    out.insert(out.end(), set.begin(), set.end());
    return;
  }
  const auto columns = Parts(boxes, set, true);
  if (columns.size() > 1) {
    for (const auto& column : columns) Order(boxes, column, out, depth + 1);
    return;
  }
  auto rows = Parts(boxes, set, false);
  if (rows.size() < 2) {
    out.insert(out.end(), set.begin(), set.end());
    return;
  }
  std::reverse(rows.begin(), rows.end());  // top first
  // Rows that stand in the same columns are one set of columns.
  std::vector<std::vector<std::size_t>> groups;
  std::vector<Span> last;
  for (auto& row : rows) {
    std::vector<Span> gutters = Gutters(boxes, row);
    if (!groups.empty() && !gutters.empty() && ShareGutter(last, gutters)) {
      groups.back().insert(groups.back().end(), row.begin(), row.end());
      std::sort(groups.back().begin(), groups.back().end());
    } else {
      groups.push_back(std::move(row));
    }
    last = std::move(gutters);
  }
  // Without columns in any row, the order given stands.
  const bool columned = std::any_of(groups.begin(), groups.end(), [&](const std::vector<std::size_t>& group) {
    return Parts(boxes, group, true).size() > 1;
  });
  if (!columned) {
    out.insert(out.end(), set.begin(), set.end());
    return;
  }
  for (const auto& group : groups) {
    // A group that is one row again would be cut the same way: keep its order.
    if (groups.size() == 1) {
      out.insert(out.end(), group.begin(), group.end());
      continue;
    }
    Order(boxes, group, out, depth + 1);
  }
}

}  // namespace

std::vector<std::size_t> ColumnReadingOrder(const std::vector<Math::Rectangle>& boxes) {
  std::vector<std::size_t> all(boxes.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  std::vector<std::size_t> out;
  out.reserve(boxes.size());
  Order(boxes, all, out, 0);
  return out;
}

}  // namespace Core
