#pragma once
// The rectangles of the lines already built into text blocks of one orientation. A block or a
// paragraph must not reach beside a line another block holds, just as it must not reach beside a
// group not yet taken: the two blocks' boxes would overlap (a lowered letter of a logo taken as a
// line of its own would otherwise start a block that runs on under the line it belongs to).
//
// Kept by top, highest first, so that a strip is tested against the lines that can reach it only.

#include <vector>

#include "common/math/rectangle.h"

namespace Core {

class PlacedLines {
 public:
  // `line` is bottom-up.
  void Add(const Math::Rectangle& line);
  // Whether a line intersects the strip by at least 0.0001 on both axes, as a group must to be
  // in the way (AnyGroupIntersects); the strip's edges may come in either order.
  bool Intersects(const Math::Rectangle& strip) const;
  bool IsEmpty() const { return lines_.empty(); }

 private:
  std::vector<Math::Rectangle> lines_;
  float tallest_ = 0;
};

}  // namespace Core
