#pragma once
// A phrase group as the line and block builders take it apart: its phrases in order and their
// measures in the frame where the line runs along x (the phrases' placement frame, which is also
// the frame of the text blocks made from them), so that turned and mirrored text is stacked into
// lines and paragraphs as if it were upright. The phrases are borrowed from the page content.
//
// Group order: by the top of the bounds descending, then by their left ascending.

#include <deque>
#include <vector>

#include "common/math/rectangle.h"

namespace Core {

class CPhrase;

struct LineGroup {
  // Measures the phrases; `phrases` must not be empty.
  explicit LineGroup(std::vector<CPhrase*> phrases);

  std::vector<CPhrase*> phrases;
  // The covering rectangle of the phrases' placement rectangles (bottom-up).
  Math::Rectangle bounds;
  // The least and the greatest origin y of the phrases.
  float minOriginY = 0;
  float maxOriginY = 0;
  // Every measure is a finite number (a group that is not cannot be ordered).
  bool finite = true;
};

using LineGroups = std::deque<LineGroup>;

bool GroupOrderLess(const LineGroup& a, const LineGroup& b);
void SortGroups(LineGroups& groups);
// The phrase's placement rectangle, left below right and bottom below top.
Math::Rectangle PlacementBox(const CPhrase& phrase);
// The covering rectangle of two bottom-up rectangles.
Math::Rectangle CoverRect(const Math::Rectangle& a, const Math::Rectangle& b);

}  // namespace Core
