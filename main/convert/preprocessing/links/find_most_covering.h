#pragma once
// Which of a list of items (anything with GetRect in page space) holds most of a rectangle: more
// than 60 % of it, the largest share winning, the earlier item on a tie; the first item that
// holds all of it ends the search. Null for an empty list or a rectangle without area.

#include <memory>
#include <vector>

#include "common/math/rectangle.h"

namespace Converter::Preprocessing {

template <class Item>
std::shared_ptr<Item> FindMostCovering(const std::vector<std::shared_ptr<Item>>& items, const Math::Rectangle& rect) {
  const double area = rect.GetArea();
  if (!(area > 0.0)) return nullptr;
  std::shared_ptr<Item> best;
  double bestShare = 0.0;
  for (const auto& item : items) {
    if (!item) continue;
    Math::Rectangle common = item->GetRect();
    const double share = common.Intersect(rect) ? common.GetArea() / area : 0.0;
    if (share > 0.6 && share > bestShare) {
      best = item;
      bestShare = share;
    }
    if (bestShare >= 1.0) break;
  }
  return best;
}

}  // namespace Converter::Preprocessing
