/*
 * Measures a phrase group once, when it is built, and orders groups by those measures. The
 * constructor folds each phrase's upright box and origin y into the group's extremes, which
 * nothing here refreshes when the public phrase list changes later.
 */
#include "core/analysis/text/line_group.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/content/text/phrase.h"

namespace Core {

LineGroup::LineGroup(std::vector<CPhrase*> list) : phrases(std::move(list)) {
  bool first = true;
  for (const CPhrase* phrase : phrases) {
    const Math::Rectangle rect = PlacementBox(*phrase);
    const float y = phrase->GetOrigin().y;
    bounds = first ? rect : CoverRect(bounds, rect);
    // The first phrase sets the values outright: folded into the starting 0, a group at y 700
    // would report a least origin of 0.
    minOriginY = first ? y : std::min(minOriginY, y);
    maxOriginY = first ? y : std::max(maxOriginY, y);
    first = false;
  }
  // A NaN top compares false both ways, so GroupOrderLess would no longer be a valid order for the
  // sort.
  for (float v : {bounds.left, bounds.top, bounds.right, bounds.bottom, minOriginY, maxOriginY}) {
    if (!std::isfinite(v)) finite = false;
  }
}

bool GroupOrderLess(const LineGroup& a, const LineGroup& b) {
  if (a.bounds.top != b.bounds.top) return a.bounds.top > b.bounds.top;
  return a.bounds.left < b.bounds.left;
}

void SortGroups(LineGroups& groups) { std::stable_sort(groups.begin(), groups.end(), GroupOrderLess); }

Math::Rectangle PlacementBox(const CPhrase& phrase) {
  const Math::Rectangle r = phrase.GetPlacementRect();
  return Math::Rectangle(std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
                         std::min(r.top, r.bottom));
}

Math::Rectangle CoverRect(const Math::Rectangle& a, const Math::Rectangle& b) {
  return Math::Rectangle(std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
                         std::min(a.bottom, b.bottom));
}

}  // namespace Core
