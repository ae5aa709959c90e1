#include "core/text/actions/layout_keeping_place.h"

#include <algorithm>
#include <cstddef>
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

bool Meet(const Math::Rectangle& a, const Math::Rectangle& b) {
  // A hair of overlap is where neighbouring lines touch; it is no text covered.
  constexpr float kTouch = 0.5f;
  return a.left < b.right - kTouch && b.left < a.right - kTouch && a.bottom < b.top - kTouch &&
         b.bottom < a.top - kTouch;
}

// Whether the block, grown from `before` to its bounds now, reaches another block of the page that
// it did not reach before.
bool ReachesAnotherBlock(Page& page, const TextBlock& block, const Math::Rectangle& before) {
  const Math::Rectangle now = PageBound(block);
  for (int i = 0; i < page.GetTextBlockCount(); ++i) {
    const TextBlock& other = page.GetTextBlock(i);
    if (&other == &block || other.GetParagraphCount() == 0) continue;
    const Math::Rectangle bound = PageBound(other);
    if (Meet(now, bound) && !Meet(before, bound)) return true;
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
