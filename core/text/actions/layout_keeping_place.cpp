#include "core/text/actions/layout_keeping_place.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "common/math/rectangle.h"
#include "core/page/page/page.h"
#include "core/textmodel/text_block.h"

namespace Core {

namespace {

Math::Rectangle PageBound(const TextBlock& block) {
  Math::Rectangle bound = block.GetOutline().GetBound();
  bound.Normalize();
  return bound;
}

// How far two boxes that share some width reach into each other upright (negative: the gap between
// them); none for boxes side by side.
std::optional<float> UprightOverlap(const Math::Rectangle& a, const Math::Rectangle& b) {
  if (std::min(a.right, b.right) <= std::max(a.left, b.left)) return std::nullopt;
  return std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
}

// Whether the block, grown from `before` to its bounds now, reaches further into another block of
// the page than it did (blocks of lines set close may touch already; what counts is the growth).
bool ReachesAnotherBlock(Page& page, const TextBlock& block, const Math::Rectangle& before) {
  // A hair more is rounding, not text covered.
  constexpr float kTouch = 0.5f;
  const Math::Rectangle now = PageBound(block);
  for (int i = 0; i < page.GetTextBlockCount(); ++i) {
    const TextBlock& other = page.GetTextBlock(i);
    if (&other == &block || other.GetParagraphCount() == 0) continue;
    const Math::Rectangle bound = PageBound(other);
    const std::optional<float> after = UprightOverlap(now, bound);
    if (!after || *after <= kTouch) continue;
    const std::optional<float> was = UprightOverlap(before, bound);
    if (!was || *after > *was + kTouch) return true;
  }
  return false;
}

}  // namespace

void LayOutKeepingPlace(Page& page, TextBlock& block, PlaceKeeping& keeping) {
  if (keeping.decided) {
    for (const auto& [index, limit] : keeping.limits)
      if (index < block.GetParagraphCount()) block.GetParagraph(index).SetLineLimit(limit);
    block.Layout();
    return;
  }
  keeping.decided = true;
  std::vector<std::size_t> lines(block.GetParagraphCount());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = block.GetParagraph(i).GetLineCount();
  const Math::Rectangle before = PageBound(block);
  block.Layout();
  // A paragraph never laid out is one the edit made (a paragraph break typed or inserted): the
  // text after it moves down by the user's own choice.
  if (std::find(lines.begin(), lines.end(), std::size_t{0}) != lines.end()) return;
  bool limited = false;
  bool reaches = false;
  bool checked = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Paragraph& paragraph = block.GetParagraph(i);
    if (lines[i] == 0 || paragraph.GetLineCount() <= lines[i]) continue;
    if (i + 1 == lines.size()) {
      if (!checked) reaches = ReachesAnotherBlock(page, block, before);
      checked = true;
      if (!reaches) continue;
    }
    paragraph.SetLineLimit(lines[i]);
    keeping.limits.emplace_back(i, lines[i]);
    limited = true;
  }
  if (limited) block.Layout();
}

}  // namespace Core
