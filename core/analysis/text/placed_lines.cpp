/*
 * Keeps line rectangles sorted by falling top so that a strip is tested against a short run of
 * them. Add maintains both the order and the tallest height, and Intersects relies on the two to
 * know where to start and stop.
 */
#include "core/analysis/text/placed_lines.h"

#include <algorithm>

namespace Core {

namespace {

bool HigherTop(const Math::Rectangle& a, const Math::Rectangle& b) { return a.top > b.top; }

}  // namespace

void PlacedLines::Add(const Math::Rectangle& line) {
  lines_.insert(std::upper_bound(lines_.begin(), lines_.end(), line, HigherTop), line);
  tallest_ = std::max(tallest_, line.top - line.bottom);
}

bool PlacedLines::Intersects(const Math::Rectangle& strip) const {
  const float top = std::max(strip.top, strip.bottom);
  const float bottom = std::min(strip.top, strip.bottom);
  const float left = std::min(strip.left, strip.right);
  const float right = std::max(strip.left, strip.right);
  // A line whose top is more than the tallest line's height above the strip ends above it.
  Math::Rectangle reach;
  // With a tallest line of 12 and a strip top of 700, lines with tops at 712 or above are skipped,
  // as their bottoms cannot lie below 700.
  reach.top = top + tallest_;
  for (auto it = std::upper_bound(lines_.begin(), lines_.end(), reach, HigherTop); it != lines_.end(); ++it) {
    // Tops only fall from here on, so no later line can reach the strip either.
    if (it->top < bottom) return false;
    if (std::min(it->right, right) - std::max(it->left, left) >= 0.0001f &&
        std::min(it->top, top) - std::max(it->bottom, bottom) >= 0.0001f) {
      return true;
    }
  }
  return false;
}

}  // namespace Core
