/*
 * Inserts and removes through one Run, which Apply and Revert call with opposite flags chosen by
 * the fixed mode. A removal stores the block's frame in the members that an insertion reads, so
 * undoing a removal is a plain insertion.
 */
#include "core/text/actions/text_block_action.h"

#include "core/text/actions/text_target.h"
#include "core/textmodel/text_block.h"

namespace Core {

TextBlockAction::TextBlockAction(const TextPosition& position, const Math::Point& origin, float width, float angle,
                                 bool mirrored)
    : RollableAction(1, position.ClampedPage()),
      position_(position),
      origin_(origin),
      width_(width),
      angle_(angle),
      mirrored_(mirrored) {}

TextBlockAction::TextBlockAction(const TextPosition& position)
    : RollableAction(0, position.ClampedPage()), position_(position), origin_(0, 0) {}

void TextBlockAction::Apply(Document* document) { Run(document, mode_ == 1); }

void TextBlockAction::Revert(Document* document) { Run(document, mode_ != 1); }

void TextBlockAction::Run(Document* document, bool insert) {
  // No refresh is asked for, so this step neither marks the page modified nor drops its
  // renderings.
  RunOnStepPage(document, position_, page_, false,
                [this, insert](Page& page) { insert ? Insert(page) : Remove(page); });
}

void TextBlockAction::Insert(Page& page) {
  const int index = position_.GetBlockIndex();
  // The end is allowed: with three blocks, index 3 appends and 4 raises.
  CheckedIndex(index, static_cast<std::size_t>(page.GetTextBlockCount()), true, "text block");
  page.InsertTextBlock(index, TextBlock(origin_, width_, angle_, mirrored_));
}

void TextBlockAction::Remove(Page& page) {
  // The frame is read before the removal, which ends the life of `block`.
  const TextBlock& block = BlockAt(page, position_);
  origin_ = block.GetOrigin();
  width_ = block.GetWidth();
  angle_ = block.GetAngle();
  mirrored_ = block.IsMirrored();
  page.RemoveTextBlock(position_.GetBlockIndex());
}

}  // namespace Core
